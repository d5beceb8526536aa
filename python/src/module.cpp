// The Python module orvik._orvik: the engine's classes, each subsystem bound by its own source.

#include <pybind11/pybind11.h>

#include <orvik/core/GameManager.h>
#include <orvik/platform/Platform.h>

#include "Bindings.h"
#include "ErrorTrap.h"
#include "Errors.h"
#include "Handles.h"
#include "PythonTimeSource.h"

namespace py = pybind11;

namespace ovpy {

namespace {

/// pybind11 makes a value of its own for an instance whose __init__ has not made one yet: a
/// subclass using self before super().__init__(). That value would be no engine thing at all.
void* refuseValueNotMade(std::size_t) {
  throw py::type_error(
      "an orvik object or event was used before its __init__ made it: call super().__init__() first");
}

void refuseValuesNotMade(py::module_& m) {
  for (py::handle module : {py::handle(m), py::handle(m.attr("platform"))})
    for (auto item : module.attr("__dict__").cast<py::dict>())
      if (PyType_Check(item.second.ptr()))
        if (auto* type = py::detail::get_type_info(reinterpret_cast<PyTypeObject*>(item.second.ptr())))
          type->operator_new = refuseValueNotMade;
}

}  // namespace

void shutDownEngine() {
  ov::GameManager::getInstance().shutDown();
  Handles::forgetLoadedSprites();
}

}  // namespace ovpy

PYBIND11_MODULE(_orvik, m) {
  m.doc() = "The Orvik engine: character-art games in a real window.";
  py::register_exception<ovpy::EngineFailure>(m, "EngineError", PyExc_RuntimeError).attr("__doc__") =
      "An engine call that failed; the log says why.";
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure)
        std::rethrow_exception(failure);
    } catch (const ovpy::DeadHandle& dead) {
      PyErr_SetString(PyExc_ReferenceError, dead.what());
    } catch (const py::cast_error& wrong) {
      PyErr_SetString(PyExc_TypeError, wrong.what());
    }
  });
  ovpy::Handles::install();
  ovpy::ErrorTrap::get().watchCollector();
  ov::platform::setTimeSource(&ovpy::PythonTimeSource::get());

  ovpy::bindCore(m);
  ovpy::bindGeometry(m);
  ovpy::bindPath(m);
  ovpy::bindMap(m);
  ovpy::bindResources(m);
  ovpy::bindDisplay(m);
  ovpy::bindWorld(m);
  ovpy::bindViewObjects(m);
  ovpy::bindInput(m);
  ovpy::bindSerialization(m);
  ovpy::bindNetwork(m);
  ovpy::bindScreens(m);
  ovpy::bindPlatform(m);
  ovpy::bindMapGeneration(m);
  ovpy::refuseValuesNotMade(m);

  // A script that ends, or fails, with the engine running still gets the engine's stop lines, and
  // its objects, whose Python parts must go while Python is still there, are deleted.
  py::module_::import("atexit").attr("register")(py::cpp_function([] {
    if (ov::GameManager::getInstance().isStarted())
      ovpy::shutDownEngine();
  }));
}
