/*
 * Forwards the engine's clock to a replaceable source and wraps its waits for Python: the
 * interpreter lock is released for the sleep, then taken back before signals are checked.
 */
#include "PythonTimeSource.h"

#include <Python.h>

#include "ErrorTrap.h"

namespace ovpy {

PythonTimeSource& PythonTimeSource::get() {
  static PythonTimeSource time_source;
  return time_source;
}

void PythonTimeSource::setSource(ov::TimeSource* new_source) { source = new_source ? new_source : &system; }

int64_t PythonTimeSource::nowMicroseconds() { return source->nowMicroseconds(); }

void PythonTimeSource::sleepMicroseconds(int64_t microseconds) {
  // A thread that does not hold the lock cannot release it, so it just sleeps.
  if (!Py_IsInitialized() || !PyGILState_Check()) {
    source->sleepMicroseconds(microseconds);
    return;
  }
  Py_BEGIN_ALLOW_THREADS;
  source->sleepMicroseconds(microseconds);
  Py_END_ALLOW_THREADS;
  HandlerCall signal_handlers;
  // Python runs its signal handlers here, on the main thread only; what they raise goes to the
  // trap, since the engine's loop is the caller.
  if (PyErr_CheckSignals() != 0)
    ErrorTrap::get().catchError("GameManager::run");
}

}  // namespace ovpy
