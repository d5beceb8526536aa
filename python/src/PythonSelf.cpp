/*
 * Lets engine operations run the Python methods that override them. overrides() looks on the
 * object's class and compares what it finds with the engine's own noted definitions; the callWith
 * functions then run the override and turn its result or exception into an int, so that no Python
 * exception passes through engine code. adopt() and release() bracket the time in which the object
 * holds its Python self.
 */
#include "PythonSelf.h"

#include <algorithm>
#include <string>

#include <orvik/world/Object.h>

#include "ErrorTrap.h"
#include "Events.h"
#include "Handles.h"

namespace ovpy {

namespace {

// Indexed by Method, so the order must be that of the enum.
const char* const METHOD_NAMES[] = {"event_handler", "draw", "on_click"};

}  // namespace

std::array<std::vector<PyObject*>, PythonSelf::METHOD_COUNT> PythonSelf::engine_methods;
std::array<PyObject*, PythonSelf::METHOD_COUNT> PythonSelf::names;

void PythonSelf::noteEngineMethod(Method method, PyObject* definition) {
  if (!names[method])
    names[method] = PyUnicode_InternFromString(METHOD_NAMES[method]);
  // The reference is never given back: a freed definition's address could be reused by a script's
  // function, which would then pass for the engine's own.
  Py_INCREF(definition);
  engine_methods[method].push_back(definition);
}

void PythonSelf::adopt(PyObject* new_self) {
  Py_INCREF(new_self);
  self = new_self;
}

bool PythonSelf::overrides(Method method, PyObject*& found) const {
  // The lookup gives a borrowed reference and skips the instance's own attributes.
  found = self ? _PyType_Lookup(Py_TYPE(self), names[method]) : nullptr;
  const std::vector<PyObject*>& engine = engine_methods[method];
  if (!found || std::find(engine.begin(), engine.end(), found) != engine.end())
    return false;
  // Still an override, so the caller returns 0 instead of falling back to the engine's own method.
  if (ErrorTrap::get().isPending())
    found = nullptr;
  return true;
}

PyObject* PythonSelf::call(PyObject* found, Method method, PyObject* argument) const {
  // The method may replace itself on the class while it runs, which could drop the last other
  // reference to it.
  Py_INCREF(found);
  PyObject* result;
  // A plain function takes self as its first argument, which saves making a bound method. Anything
  // else, such as a staticmethod, has to be bound by the usual attribute access.
  if (PyFunction_Check(found)) {
    PyObject* arguments[] = {self, argument};
    result = PyObject_Vectorcall(found, arguments, argument ? 2 : 1, nullptr);
  } else {
    PyObject* bound = PyObject_GetAttr(self, names[method]);
    result = !bound ? nullptr : argument ? PyObject_CallOneArg(bound, argument) : PyObject_CallNoArgs(bound);
    Py_XDECREF(bound);
  }
  Py_DECREF(found);
  return result;
}

int PythonSelf::readResult(PyObject* result, Method method, const char* where) const {
  int value = 0;
  if (!result) {
    ErrorTrap::get().catchError(where);
  } else if (result == Py_None) {
    value = 0;
  } else if (PyLong_Check(result)) {
    value = static_cast<int>(PyLong_AsLong(result));
    if (PyErr_Occurred())
      ErrorTrap::get().catchError(where);
  } else {
    PyErr_Format(PyExc_TypeError, "%s() must return an int or None, not '%s'", METHOD_NAMES[method],
                 Py_TYPE(result)->tp_name);
    ErrorTrap::get().catchError(where);
  }
  Py_XDECREF(result);
  return value;
}

int PythonSelf::callWithEvent(PyObject* found, const ov::Event* p_e, const char* where) const {
  // Declared first, so it outlasts the release of the event, which may run Python code too.
  HandlerCall handler;
  PyObject* event = Events::toPython(p_e);
  if (!event) {
    ErrorTrap::get().catchError(where);
    return 0;
  }
  PyObject* result = call(found, EVENT_HANDLER, event);
  Py_DECREF(event);
  return readResult(result, EVENT_HANDLER, where);
}

int PythonSelf::callWithoutArguments(PyObject* found, Method method, const char* where) const {
  HandlerCall handler;
  return readResult(call(found, method, nullptr), method, where);
}

void PythonSelf::release(const void* address) {
  if (!self || !Py_IsInitialized())
    return;
  // The handles are emptied before self is dropped, since dropping it can run a __del__, which
  // must not reach the object being destroyed.
  Handles::forget(address);
  HandlerCall dropping;
  PyObject *type, *value, *traceback;
  // An exception already in flight is set aside while that code runs, then put back.
  PyErr_Fetch(&type, &value, &traceback);
  Py_CLEAR(self);
  PyErr_Restore(type, value, traceback);
}

}  // namespace ovpy
