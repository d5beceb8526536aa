"""The type stubs in the tree describe the module as it is built, pass the type checker with the
programs that use them, and name every parameter; every callable of the module has a docstring."""

import ast
import inspect
import os
import re
import runpy
import subprocess
import types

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


def mypy(tmp_path, *arguments):
    """Debian's type checker over `arguments`, with the package's stubs of the tree on its path; its
    report's lines."""
    done = subprocess.run(["mypy", "--cache-dir", str(tmp_path / "mypy-cache"), "--no-error-summary"] + list(arguments),
                          env=dict(os.environ, MYPYPATH=os.path.abspath(os.path.join(SOURCE_DIR, "python"))), cwd=str(tmp_path),
                          capture_output=True, text=True, timeout=600)
    assert not done.stderr, done.stderr
    return done.returncode, done.stdout.splitlines()


def test_the_stubs_and_the_programs_that_use_them_pass_the_type_checker(tmp_path):
    examples = os.path.abspath(os.path.join(SOURCE_DIR, "examples", "python"))
    programs = sorted(os.path.join(examples, name) for name in os.listdir(examples) if name.endswith(".py"))
    assert len(programs) >= 3
    for arguments in (["--strict", "-p", "orvik"],
                      ["--strict", os.path.join(os.path.dirname(os.path.abspath(__file__)), "typed_game.py")],
                      ["--check-untyped-defs"] + programs):
        status, report = mypy(tmp_path, *arguments)
        assert (status, report) == (0, []), "\n".join(report)


WRONG_USES = [
    ('orvik.Vector("1", 2)', 'No overload variant of "Vector" matches argument types "str", "int"'),
    ("orvik.DisplayManager.get_instance().start_shake(scale=1, scale_y=1, duration=2)",
     'Unexpected keyword argument "scale" for "start_shake" of "DisplayManager"'),
    ("orvik.GameManager.get_instance().run(5)", 'Too many arguments for "run" of "GameManager"'),
    ("name: str = orvik.Object().get_id()",
     'Incompatible types in assignment (expression has type "int", variable has type "str")'),
    ("orvik.platform.set_time_source(3)",
     'Argument 1 to "set_time_source" has incompatible type "int"; expected "Optional[TimeSource]"'),
    ("orvik.Rgb(1, 2, 3) == orvik.Rgb(1, 2, 3) + 1", 'Unsupported operand types for + ("Rgb" and "int")'),
]


def test_the_type_checker_finds_wrong_uses_through_the_stubs(tmp_path):
    program = tmp_path / "wrong.py"
    program.write_text("import orvik\n" + "".join(use + "\n" for use, _ in WRONG_USES))
    status, report = mypy(tmp_path, str(program))
    assert status == 1
    errors = [r for r in report if ": error: " in r]
    assert len(errors) == len(WRONG_USES), "\n".join(report)
    for line, (use, error) in enumerate(WRONG_USES, start=2):
        assert any(r.startswith("wrong.py:%d: error: %s" % (line, error)) for r in errors), (use, report)


def public_callables(module):
    """(name, callable) of every function, method and constructor of the module's classes."""
    found = []
    for name, value in sorted(vars(module).items()):
        if name.startswith("_") or inspect.ismodule(value):
            continue
        if not inspect.isclass(value):
            found.append((name, value))
            continue
        if hasattr(value, "__members__"):
            continue  # an enumeration: its members, name and value are pybind11's own
        for member_name, member in sorted(vars(value).items()):
            if member_name.startswith("_") and member_name != "__init__" or isinstance(member, types.WrapperDescriptorType):
                continue  # private, or Python's own (the __init__ of a class Python cannot make)
            if isinstance(member, staticmethod):
                member = member.__func__
            found.append(("%s.%s" % (name, member_name), member))
    return found


def test_every_parameter_has_its_name_and_every_callable_its_docstring():
    for stub in ("__init__.pyi", "platform.pyi"):
        unnamed = [line.strip() for line in open(os.path.join(PACKAGE, stub)) if re.search(r"\barg\d+\b", line)]
        assert unnamed == [], "%s: parameters without names:\n%s" % (stub, "\n".join(unnamed))

    make_stubs = runpy.run_path(os.path.join(SOURCE_DIR, "python", "make_stubs.py"))
    undocumented = []
    for module in (orvik._orvik, orvik.platform):
        for name, value in vars(module).items():
            if inspect.isclass(value) and not name.startswith("_") and not make_stubs["class_doc"](value):
                undocumented.append(name)
        for name, member in public_callables(module):
            if isinstance(member, property):
                documented = [bool(make_stubs["property_doc"](member))]
            elif callable(member):
                documented = [bool(doc) for _, _, _, doc in make_stubs["signatures"](member)]
            else:
                continue
            if not documented or not all(documented):
                undocumented.append(name)
    assert undocumented == []
