/*
 * Holds one Python exception from the moment a handler fails until the call that entered the
 * engine can rethrow it. catchError takes the error out of the interpreter, logs it and keeps it
 * if none is pending; raise hands it back. The handler depth, shared with HandlerCall and the
 * collector callback, tells whether engine-triggered Python code is still running.
 */
#include "ErrorTrap.h"

#include <sstream>
#include <string>

#include <pybind11/pybind11.h>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>

namespace py = pybind11;

namespace ovpy {

ErrorTrap& ErrorTrap::get() {
  static ErrorTrap trap;
  return trap;
}

void ErrorTrap::catchError(const char* where) {
  // Formatting the traceback and releasing references below can run Python code, so this counts as
  // a handler too.
  HandlerCall dropping;
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (traceback && value)
    PyException_SetTraceback(value, traceback);
  ov::LogManager::getInstance().writeLog("%s(): Error! Python raised an exception; the game loop ends.", where);
  logTraceback(type, value, traceback);
  ov::GameManager::getInstance().setGameOver();
  // PyErr_Fetch gave this function ownership of the three references, so a later error must
  // release them here.
  if (isPending()) {
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return;
  }
  pending_type = type;
  pending_value = value;
  pending_traceback = traceback;
}

void ErrorTrap::watchCollector() {
  py::module_::import("gc").attr("callbacks").attr("append")(py::cpp_function([this](const std::string& phase, py::dict) {
    if (phase == "start")
      enterHandler();
    else if (isInHandler())
      leaveHandler();
  }));
}

void ErrorTrap::raise() {
  // PyErr_Restore takes over the references, so the fields are cleared without releasing them.
  PyErr_Restore(pending_type, pending_value, pending_traceback);
  pending_type = pending_value = pending_traceback = nullptr;
  throw py::error_already_set();
}

void ErrorTrap::logTraceback(PyObject* type, PyObject* value, PyObject* traceback) const {
  std::string text;
  try {
    py::object lines = py::module_::import("traceback")
                           .attr("format_exception")(py::handle(type), py::handle(value ? value : Py_None),
                                                     py::handle(traceback ? traceback : Py_None));
    text = py::str("").attr("join")(lines).cast<std::string>();
  } catch (py::error_already_set& failure) {
    text = std::string("(no traceback: ") + failure.what() + ")";
  }
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line))
    ov::LogManager::getInstance().writeLog("%s", line.c_str());
}

}  // namespace ovpy
