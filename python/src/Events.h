#ifndef OVPY_EVENTS_H
#define OVPY_EVENTS_H

#include <Python.h>

#include <pybind11/pybind11.h>

#include <orvik/core/Event.h>
#include <orvik/core/EventCollision.h>

#include "ObjectHandle.h"

namespace ovpy {

/// The collision event as Python holds it: the same engine event, carrying the two objects'
/// handles as well, so that an event kept after an object is deleted gives a handle that
/// raises ReferenceError rather than a pointer to freed memory.
class CollisionEvent : public ov::EventCollision {
 public:
  CollisionEvent(ObjectHandle first, ObjectHandle second, ov::Vector position);

  ObjectHandle getFirst() const;
  ObjectHandle getSecond() const;

 private:
  ObjectHandle first;
  ObjectHandle second;
};

/// Turns the events the engine delivers into Python events. An event that Python made is handed
/// back as itself, attributes and all. An event the engine made lives only for its delivery,
/// so Python gets a copy it owns; a step, keyboard, mouse or other plain event reuses the copy
/// of the last one of its kind when nothing else holds that copy any more, so that delivering
/// one event to many handlers makes one copy.
class Events {
 public:
  /// Remembers the Python class of events; called once the classes are bound.
  static void setEventClass(pybind11::handle event_class);

  /// A new reference to the Python event for `p_e`; null, with a Python error set, on failure.
  static PyObject* toPython(const ov::Event* p_e);
};

}  // namespace ovpy

#endif
