#ifndef OVPY_PYTHON_SELF_H
#define OVPY_PYTHON_SELF_H

#include <Python.h>

#include <array>
#include <vector>

#include <orvik/core/Event.h>
#include <orvik/world/Object.h>

namespace ovpy {

/// The Python part of an engine object made from a Python subclass. The object keeps its Python
/// self alive for as long as the world holds it, whatever references the script drops, and
/// lets go of it when the world deletes it, emptying every handle to it first.
///
/// The engine's calls of the overridable operations (event_handler, draw, on_click) find the
/// Python method on the object's class, where Python itself looks up special methods, through
/// the interpreter's type attribute cache, which the interpreter keeps right when a class
/// changes; they call it directly and skip pybind11's per-call lookup. A method set on one
/// instance does not override: define it on the class.
class PythonSelf {
 public:
  enum Method { EVENT_HANDLER, DRAW, ON_CLICK, METHOD_COUNT };

  /// Notes the engine's own definition of `method` on a bound class, so that finding it means
  /// that Python does not override the method.
  static void noteEngineMethod(Method method, PyObject* definition);

  /// Takes a strong reference to the Python object; called once, as it is made.
  void adopt(PyObject* new_self);

 protected:
  PythonSelf() = default;
  ~PythonSelf() = default;

  /// Whether Python overrides the method; `found` is then what to call, or null when a
  /// Python error is pending and no Python may run in the rest of the frame.
  bool overrides(Method method, PyObject*& found) const;

  /// Calls the override with the event and reads its result: None counts as 0, an int or a
  /// bool as itself. 0 when it raised, the exception handed to the trap under `where`.
  int callWithEvent(PyObject* found, const ov::Event* p_e, const char* where) const;

  /// Calls the override without arguments; its int result as above.
  int callWithoutArguments(PyObject* found, Method method, const char* where) const;

  /// Empties every handle to the object at `address` and lets go of the Python self.
  void release(const void* address);

 private:
  PyObject* call(PyObject* found, Method method, PyObject* argument) const;
  int readResult(PyObject* result, Method method, const char* where) const;

  static std::array<std::vector<PyObject*>, METHOD_COUNT> engine_methods;
  static std::array<PyObject*, METHOD_COUNT> names;

  PyObject* self = nullptr;
};

/// An engine class made from a Python subclass: its overridable operations call Python.
template <typename Base>
class PythonObject : public Base, public PythonSelf {
 public:
  using Base::Base;

  ~PythonObject() override { release(static_cast<ov::Object*>(this)); }

  int eventHandler(const ov::Event* p_e) override {
    PyObject* found;
    if (!overrides(EVENT_HANDLER, found))
      return Base::eventHandler(p_e);
    return found ? callWithEvent(found, p_e, "Object::eventHandler") : 0;
  }

  int draw() override {
    PyObject* found;
    if (!overrides(DRAW, found))
      return Base::draw();
    return found ? callWithoutArguments(found, DRAW, "Object::draw") : 0;
  }
};

}  // namespace ovpy

#endif
