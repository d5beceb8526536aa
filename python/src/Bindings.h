#ifndef OVPY_BINDINGS_H
#define OVPY_BINDINGS_H

#include <pybind11/pybind11.h>

namespace ovpy {

/// One function per subsystem of the engine, each binding its public classes into the module,
/// in the order of the engine's layers.
void bindCore(pybind11::module_& m);
void bindWorld(pybind11::module_& m);
void bindDisplay(pybind11::module_& m);
void bindResources(pybind11::module_& m);
void bindInput(pybind11::module_& m);
void bindSerialization(pybind11::module_& m);
void bindNetwork(pybind11::module_& m);
void bindPath(pybind11::module_& m);
void bindScreens(pybind11::module_& m);
void bindPlatform(pybind11::module_& m);

/// What shut_down does besides stopping the engine: Python's handles to loaded sprites are
/// emptied. Also run when the interpreter exits with the engine still started.
void shutDownEngine();

}  // namespace ovpy

#endif
