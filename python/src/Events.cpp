/*
 * Converts an engine event into a Python object in two steps: look for an existing Python instance
 * at the event's address, then fall back to a copy chosen by the event's exact type. Frequent
 * kinds share a cached copy each, while collisions get a fresh object holding both handles.
 * setEventClass must run before the first conversion, because the lookup checks instances against
 * that class.
 */
#include "Events.h"

#include <memory>
#include <typeinfo>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventOut.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/world/Object.h>

#include "Handles.h"

namespace py = pybind11;

namespace ovpy {

namespace {

PyTypeObject* event_class = nullptr;

/// The Python copy of the last engine event of one kind. The copy is never freed: it lives with
/// the interpreter, which may have gone when statics are destroyed.
template <typename E>
class ReusedCopy {
 public:
  // A reference count of 1 means only this cache holds the copy, so it can be overwritten in
  // place. If a handler stored the last event, the count is at least 2: a new copy is made and the
  // stored one keeps its values.
  PyObject* copyOf(const E& event) {
    if (held && Py_REFCNT(held) == 1) {
      *p_copy = event;
    } else {
      auto copy = std::make_unique<E>(event);
      // Taken before the move, which empties `copy`; the fields change only after the cast
      // succeeds, so a throw leaves the old pair intact.
      E* p_new = copy.get();
      py::object made = py::cast(std::move(copy));
      Py_XDECREF(held);
      held = made.release().ptr();
      p_copy = p_new;
    }
    Py_INCREF(held);
    return held;
  }

 private:
  PyObject* held = nullptr;
  E* p_copy = nullptr;
};

template <typename E>
PyObject* reused(const ov::Event* p_e) {
  static ReusedCopy<E> copies;
  return copies.copyOf(*static_cast<const E*>(p_e));
}

PyObject* madeInPython(const ov::Event* p_e) {
  // pybind11 maps C++ addresses to their Python instances. The type check rejects an instance of
  // an unrelated class found at the same address.
  auto& registered = py::detail::get_internals().registered_instances;
  auto found = registered.find(const_cast<ov::Event*>(p_e));
  if (found == registered.end() || !PyObject_TypeCheck(reinterpret_cast<PyObject*>(found->second), event_class))
    return nullptr;
  PyObject* event = reinterpret_cast<PyObject*>(found->second);
  Py_INCREF(event);
  return event;
}

PyObject* copied(const ov::Event* p_e) {
  const std::type_info& type = typeid(*p_e);
  if (type == typeid(ov::EventStep))
    return reused<ov::EventStep>(p_e);
  if (type == typeid(ov::EventKeyboard))
    return reused<ov::EventKeyboard>(p_e);
  if (type == typeid(ov::EventMouse))
    return reused<ov::EventMouse>(p_e);
  if (type == typeid(ov::EventCollision)) {
    auto* p_collision = static_cast<const ov::EventCollision*>(p_e);
    // The reference policy leaves ownership of the object with the engine.
    auto handle = [](ov::Object* p_o) { return ObjectHandle(py::cast(p_o, py::return_value_policy::reference)); };
    return py::cast(std::make_unique<CollisionEvent>(handle(p_collision->getObject1()),
                                                     handle(p_collision->getObject2()),
                                                     p_collision->getPosition()))
        .release()
        .ptr();
  }
  if (type == typeid(ov::EventOut))
    return reused<ov::EventOut>(p_e);
  if (type == typeid(ov::EventView))
    return reused<ov::EventView>(p_e);
  if (type == typeid(ov::EventNetwork))
    return reused<ov::EventNetwork>(p_e);
  if (type == typeid(ov::EventPath))
    return reused<ov::EventPath>(p_e);
  // typeid matches exact types only, so any other class, even one derived from a kind above, is
  // copied as a plain ov::Event, its base part alone.
  return py::cast(std::make_unique<ov::Event>(*p_e)).release().ptr();
}

}  // namespace

// The base is initialised before the members, so both handles are checked and read before they are
// moved from.
CollisionEvent::CollisionEvent(ObjectHandle new_first, ObjectHandle new_second, ov::Vector position)
    : ov::EventCollision(Handles::live(new_first.cast<ov::Object*>(), "EventCollision"),
                         Handles::live(new_second.cast<ov::Object*>(), "EventCollision"), position),
      first(std::move(new_first)),
      second(std::move(new_second)) {}

ObjectHandle CollisionEvent::getFirst() const { return first; }

ObjectHandle CollisionEvent::getSecond() const { return second; }

void Events::setEventClass(py::handle new_event_class) {
  event_class = reinterpret_cast<PyTypeObject*>(new_event_class.ptr());
}

PyObject* Events::toPython(const ov::Event* p_e) {
  if (PyObject* event = madeInPython(p_e))
    return event;
  // Failures become a set Python error and a null result, so these exceptions do not reach the
  // caller.
  try {
    return copied(p_e);
  } catch (py::error_already_set& failure) {
    failure.restore();
  } catch (const std::exception& failure) {
    PyErr_SetString(PyExc_RuntimeError, failure.what());
  }
  return nullptr;
}

}  // namespace ovpy
