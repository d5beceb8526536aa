"""Writes the type stubs of the orvik package (orvik/__init__.pyi and orvik/platform.pyi) from
the built module's own signatures, so that editors complete the names:

    PYTHONPATH=build/python python3 python/make_stubs.py python/orvik

tests/python/test_stubs.py checks that the stubs in the tree are what this writes."""

import inspect
import os
import re
import sys

# The package beside this script is the source, without the built extension: not that one.
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != os.path.dirname(os.path.abspath(__file__))]

import orvik  # noqa: E402
from orvik import _orvik  # noqa: E402

HEADER = '"""Type stubs of %s, written by python/make_stubs.py from the module itself."""\n\n'
SIGNATURE = re.compile(r"^(?:\d+\. )?(\w*)\((.*)\) -> (.+)$")


def clean_type(text):
    """The Python name of a type in a signature; a class bound after the function that names it
    shows there by its C++ name."""
    return re.sub(r"\borvik\._orvik\.(?:platform\.)?|\bov::", "", text)


def split_parameters(text):
    """The parameters of a signature, split at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "[(<":
            depth += 1
        elif ch in "])>":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def parameter(text):
    if text in ("*args", "**kwargs"):
        return text
    name, _, rest = text.partition(": ")
    kind, has_default, _ = rest.partition(" = ")
    return "%s: %s%s" % (name, clean_type(kind), " = ..." if has_default else "")


def signatures(function):
    """Each signature of a pybind11 function: (name, parameters, result)."""
    found = []
    for line in (function.__doc__ or "").splitlines():
        match = SIGNATURE.match(line.strip())
        if match and not line.startswith(function.__name__ + "(*args, **kwargs)"):
            name, params, result = match.groups()
            params = [parameter(p) for p in split_parameters(params)]
            if params and params[0].startswith("self: "):
                params[0] = "self"
            found.append((name, params, clean_type(result)))
    return found


def function_lines(function, indent, static=False):
    found = signatures(function)
    if not found:
        return []
    lines = []
    for name, params, result in found:
        if len(found) > 1:
            lines.append(indent + "@overload")
        if static:
            lines.append(indent + "@staticmethod")
        lines.append(indent + "def %s(%s) -> %s: ..." % (name, ", ".join(params), result))
    return lines


def is_enum(cls):
    return hasattr(cls, "__members__")


def class_lines(cls):
    if issubclass(cls, BaseException):
        return ["class %s(%s): ..." % (cls.__name__, cls.__bases__[0].__name__)]
    bases = [base.__name__ for base in cls.__bases__ if base.__module__.startswith("orvik")]
    lines = ["class %s%s:" % (cls.__name__, "(%s)" % ", ".join(bases) if bases else "")]
    if is_enum(cls):
        for member in cls.__members__:
            lines.append("    %s: ClassVar[%s]" % (member, cls.__name__))
        lines += ["    def __init__(self, value: int) -> None: ...", "    def __int__(self) -> int: ...",
                  "    @property", "    def name(self) -> str: ...", "    @property", "    def value(self) -> int: ..."]
        return lines
    for name, member in sorted(cls.__dict__.items()):
        if name.startswith("_") and name not in ("__init__", "__add__", "__sub__", "__iadd__", "__eq__", "__ne__"):
            continue
        if isinstance(member, property):
            kind = signatures(member.fget)[0][2] if signatures(member.fget) else "Any"
            lines += ["    @property", "    def %s(self) -> %s: ..." % (name, kind),
                      "    @%s.setter" % name, "    def %s(self, value: %s) -> None: ..." % (name, kind)]
        elif isinstance(member, staticmethod):
            lines += function_lines(member.__func__, "    ", static=True)
        elif callable(member) and (name != "__init__" or name in cls.__dict__):
            lines += function_lines(getattr(cls, name), "    ")
    return lines if len(lines) > 1 else lines + ["    ..."]


def module_text(module, title):
    lines = [HEADER % title + "from typing import Any, ClassVar, List, Tuple, overload", ""]
    names = sorted(name for name in dir(module) if not name.startswith("_"))
    classes = [getattr(module, n) for n in names if inspect.isclass(getattr(module, n))]
    ordered = []
    for cls in classes:  # bases before the classes that derive from them
        for base in reversed(cls.__mro__):
            if base in classes and base not in ordered:
                ordered.append(base)
    for cls in ordered:
        lines += class_lines(cls) + [""]
    for name in names:
        value = getattr(module, name)
        if inspect.isclass(value) or inspect.ismodule(value):
            continue
        if callable(value):
            lines += function_lines(value, "")
        else:
            kind = type(value).__name__ if type(value).__module__ == "builtins" else type(value).__name__
            lines.append("%s: %s" % (name, kind))
    return "\n".join(lines) + "\n"


def main(folder):
    init = module_text(_orvik, "orvik").replace(
        "from typing import Any, ClassVar, List, Tuple, overload\n",
        "from typing import Any, ClassVar, List, Tuple, overload\n\nfrom . import platform as platform\n\n"
        "__version__: str\n", 1)
    with open(folder + "/__init__.pyi", "w") as stub:
        stub.write(init)
    with open(folder + "/platform.pyi", "w") as stub:
        stub.write(module_text(orvik.platform, "orvik.platform"))


if __name__ == "__main__":
    main(sys.argv[1])
