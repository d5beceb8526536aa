#ifndef OVPY_BINDINGS_H
#define OVPY_BINDINGS_H

#include <pybind11/pybind11.h>

#include "Casters.h"

namespace ovpy {

/// One source per subsystem of the engine, each binding its public classes into the module. A
/// class is bound before the classes whose operations name it, so that Python sees its name:
/// the world's geometry comes first, its objects after the shapes, animations and paths they hold,
/// and view objects after objects.
void bindCore(pybind11::module_& m);
void bindGeometry(pybind11::module_& m);
void bindWorld(pybind11::module_& m);
void bindDisplay(pybind11::module_& m);
void bindViewObjects(pybind11::module_& m);
void bindResources(pybind11::module_& m);
void bindInput(pybind11::module_& m);
void bindSerialization(pybind11::module_& m);
void bindNetwork(pybind11::module_& m);
void bindPath(pybind11::module_& m);
void bindMap(pybind11::module_& m);
void bindScreens(pybind11::module_& m);
void bindPlatform(pybind11::module_& m);
void bindMapGeneration(pybind11::module_& m);

/// What shut_down does besides stopping the engine: Python's handles to loaded sprites are
/// emptied. Also run when the interpreter exits with the engine still started.
void shutDownEngine();

}  // namespace ovpy

#endif
