#ifndef OVPY_OBJECT_HANDLE_H
#define OVPY_OBJECT_HANDLE_H

#include <pybind11/pybind11.h>

#include <orvik/world/Object.h>

namespace ovpy {

/// A Python object that is an orvik Object, of any class, kept as that very Python object:
/// a parameter of this type refuses anything else with a TypeError, and signatures (so the type
/// stubs) name it "Object".
class ObjectHandle : public pybind11::object {
 public:
  using pybind11::object::object;
  ObjectHandle() = default;
  explicit ObjectHandle(pybind11::object handle) : pybind11::object(std::move(handle)) {}

  static bool check_(pybind11::handle h) { return h && pybind11::isinstance<ov::Object>(h); }
};

/// A Python list of object handles, named "List[Object]" in signatures.
class ObjectHandles : public pybind11::list {
 public:
  using pybind11::list::list;
};

}  // namespace ovpy

namespace pybind11::detail {

template <>
struct handle_type_name<ovpy::ObjectHandle> {
  static constexpr auto name = const_name("Object");
};

template <>
struct handle_type_name<ovpy::ObjectHandles> {
  static constexpr auto name = const_name("List[Object]");
};

}  // namespace pybind11::detail

#endif
