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
TYPING = "from typing import Any, ClassVar, List, Optional, Tuple, overload"
SIGNATURE = re.compile(r"^(?:\d+\. )?(\w*)\((.*)\) -> (.+)$")


# A list or tuple made item by item in the binding, whose signature cannot name its items.
UNTYPED = {"list": "List[Any]", "tuple": "Tuple[Any, ...]"}
# NumPy's arrays as its typing module names them.
ARRAYS = {"numpy.ndarray": "numpy.typing.NDArray[Any]",
          "numpy.ndarray[bool]": "numpy.typing.NDArray[numpy.bool_]",
          "numpy.ndarray[numpy.float64]": "numpy.typing.NDArray[numpy.float64]"}


def clean_type(text):
    """The Python name of a type in a signature; a class bound after the function that names it
    shows there by its C++ name."""
    text = re.sub(r"\borvik\._orvik\.(?:platform\.)?|\bov::", "", text)
    return UNTYPED.get(text, ARRAYS.get(text, text))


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


COMPARISONS = ("__eq__", "__ne__")


def signatures(function):
    """Each signature of a pybind11 function, with the docstring that follows it:
    (name, parameters, result, doc)."""
    found = []
    for line in (function.__doc__ or "").splitlines():
        match = SIGNATURE.match(line.strip())
        if match and not line.startswith(function.__name__ + "(*args, **kwargs)"):
            name, params, result = match.groups()
            params = [parameter(p) for p in split_parameters(params)]
            if params and params[0].startswith("self: "):
                params[0] = "self"
            if name in COMPARISONS:  # as object's own, which any value may be compared with
                params[1:] = ["other: object"]
            found.append((name, params, clean_type(result), []))
        elif found and line.strip() and line.strip() != "Overloaded function.":
            found[-1][3].append(line.strip())
    return [(name, params, result, " ".join(doc)) for name, params, result, doc in found]


def docstring(doc, indent):
    assert not doc.endswith('"'), "a docstring that ends in a quote: %s" % doc
    return indent + '"""%s"""' % doc.replace("\\", "\\\\")


def body(doc, indent):
    """What follows a def's colon: its docstring on a line of its own, or `...`."""
    return [":", docstring(doc, indent + "    ")] if doc else [": ..."]


def function_lines(function, indent, static=False):
    found = signatures(function)
    if not found:
        return []
    lines = []
    for name, params, result, doc in found:
        if len(found) > 1:
            lines.append(indent + "@overload")
        if static:
            lines.append(indent + "@staticmethod")
        head, *rest = body(doc, indent)
        lines += [indent + "def %s(%s) -> %s%s" % (name, ", ".join(params), result, head)] + rest
    return lines


def property_doc(member):
    """A property's own docstring; "" when it has none but its getter's signature."""
    doc = (member.__doc__ or "").strip()
    return "" if SIGNATURE.match(doc.split("\n")[0]) else doc


def class_doc(cls):
    """The class's own docstring, without the member list pybind11 adds to an enumeration's."""
    return (cls.__doc__ or "").split("\n\nMembers:")[0].strip()


def is_enum(cls):
    return hasattr(cls, "__members__")


def class_lines(cls):
    if issubclass(cls, BaseException):
        return ["class %s(%s): ..." % (cls.__name__, cls.__bases__[0].__name__)]
    bases = [base.__name__ for base in cls.__bases__ if base.__module__.startswith("orvik")]
    lines = ["class %s%s:" % (cls.__name__, "(%s)" % ", ".join(bases) if bases else "")]
    if class_doc(cls):
        lines.append(docstring(class_doc(cls), "    "))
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
            head, *rest = body(property_doc(member), "    ")
            lines += ["    @property", "    def %s(self) -> %s%s" % (name, kind, head)] + rest
            if member.fset:
                lines += ["    @%s.setter" % name, "    def %s(self, value: %s) -> None: ..." % (name, kind)]
        elif isinstance(member, staticmethod):
            lines += function_lines(member.__func__, "    ", static=True)
        elif callable(member) and (name != "__init__" or name in cls.__dict__):
            lines += function_lines(getattr(cls, name), "    ")
    return lines if len(lines) > 1 else lines + ["    ..."]


def module_text(module, title):
    lines = [HEADER % title + TYPING, ""]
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
        TYPING + "\n", TYPING + "\n\nimport numpy\nimport numpy.typing\n\nfrom . import platform as platform\n\n__version__: str\n", 1)
    with open(folder + "/__init__.pyi", "w") as stub:
        stub.write(init)
    with open(folder + "/platform.pyi", "w") as stub:
        stub.write(module_text(orvik.platform, "orvik.platform"))


if __name__ == "__main__":
    main(sys.argv[1])
