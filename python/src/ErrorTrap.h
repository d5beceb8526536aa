#ifndef OVPY_ERROR_TRAP_H
#define OVPY_ERROR_TRAP_H

#include <Python.h>

namespace ovpy {

/// Keeps the first exception that Python code raised where the engine called it (an event
/// handler, draw, on_click). No exception may cross the engine's frames, so it is logged with
/// its traceback and sets game over, the rest of the frame calls no more Python, and the
/// Python call that entered the engine (run(), or any other) raises it once it returns.
class ErrorTrap {
 public:
  static ErrorTrap& get();

  /// Takes the Python error that is set, logs it under `where` (as "Object::eventHandler") with
  /// its traceback and ends the game loop. Only the first is kept; later ones are logged.
  void catchError(const char* where);

  bool isPending() const { return pending_type != nullptr; }

  /// Raises the kept exception in the caller (throws pybind11::error_already_set) and forgets it.
  [[noreturn]] void raise();

  /// Counts the Python code the engine has set off and that has not returned yet: the handlers
  /// it calls, and what Python runs as the engine lets go of a Python object (a __del__, a
  /// weakref callback), as it looks for signals, and as the garbage collector runs.
  ///@{
  void enterHandler() { handler_depth++; }
  void leaveHandler() { handler_depth--; }
  bool isInHandler() const { return handler_depth > 0; }
  ///@}

  /// Counts each run of Python's garbage collector as a handler: a __del__ or a weakref callback
  /// it sets off may run inside any engine call that makes a Python object.
  void watchCollector();

 private:
  void logTraceback(PyObject* type, PyObject* value, PyObject* traceback) const;

  PyObject* pending_type = nullptr;
  PyObject* pending_value = nullptr;
  PyObject* pending_traceback = nullptr;
  int handler_depth = 0;
};

/// Marks Python code that the engine set off for as long as it lives.
class HandlerCall {
 public:
  HandlerCall() { ErrorTrap::get().enterHandler(); }
  ~HandlerCall() { ErrorTrap::get().leaveHandler(); }
  HandlerCall(const HandlerCall&) = delete;
  HandlerCall& operator=(const HandlerCall&) = delete;
};

}  // namespace ovpy

#endif
