"""The type stubs in the tree describe the module as it is built."""

import ast
import inspect
import os
import runpy

import orvik
from conftest import SOURCE_DIR

PACKAGE = os.path.join(SOURCE_DIR, "python", "orvik")


def stub_names(path):
    """The names a stub file defines: {name: set of member names, or None for a non-class}."""
    tree = ast.parse(open(path).read())
    names = {}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            names[node.name] = {item.target.id if isinstance(item, ast.AnnAssign) else item.name
                                for item in node.body if isinstance(item, (ast.FunctionDef, ast.AnnAssign))}
        elif isinstance(node, ast.FunctionDef):
            names[node.name] = None
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = None
    return names


OPERATORS = {"__init__", "__add__", "__sub__", "__iadd__", "__eq__", "__ne__"}


def module_names(module):
    names = {}
    for name in dir(module):
        if name.startswith("_") or inspect.ismodule(getattr(module, name)):
            continue
        value = getattr(module, name)
        if inspect.isclass(value) and not issubclass(value, BaseException):
            members = {m for m in value.__dict__ if not m.startswith("_") or m in OPERATORS}
            if hasattr(value, "__members__"):
                members = set(value.__members__) | {"name", "value"}
            names[name] = members
        else:
            names[name] = None
    return names


def test_the_stubs_name_exactly_what_the_module_has():
    for stub, module in (("__init__.pyi", orvik), ("platform.pyi", orvik.platform)):
        written = stub_names(os.path.join(PACKAGE, stub))
        built = module_names(module)
        assert set(written) - {"__version__", "EngineError"} == set(built) - {"EngineError"}, stub
        for name, members in built.items():
            if members is not None:
                assert members - {"__init__"} <= written[name], (name, members - written[name])
                assert written[name] - members <= {"__init__", "__int__"}, (name, written[name] - members)


def test_the_stubs_are_what_make_stubs_writes(tmp_path):
    make_stubs = runpy.run_path(os.path.join(SOURCE_DIR, "python", "make_stubs.py"))
    make_stubs["main"](str(tmp_path))
    for stub in ("__init__.pyi", "platform.pyi"):
        assert (tmp_path / stub).read_text() == open(os.path.join(PACKAGE, stub)).read(), \
            "python/orvik/%s is out of date: run python/make_stubs.py" % stub
