#ifndef OVPY_BIND_H
#define OVPY_BIND_H

#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include "Checked.h"
#include "Names.h"

namespace ovpy {

/// Defines the methods of one bound engine class, each guarded (see checked()) and named in
/// messages as "Class.method".
template <typename Class>
class Bind {
 public:
  Bind(Class& new_cls, std::string new_prefix) : cls(new_cls), prefix(std::move(new_prefix)) {}

  /// A method that returns what the engine returns.
  template <typename F, typename... Extra>
  Bind& method(const char* name, F f, const Extra&... extra) {
    cls.def(name, checked(f, what(name)), extra...);
    return *this;
  }

  /// A method whose -1 is a failure: EngineError instead, None on success.
  template <typename F, typename... Extra>
  Bind& failing(const char* name, F f, const Extra&... extra) {
    cls.def(name, ovpy::failing(f, what(name)), extra...);
    return *this;
  }

  /// "Class.name", kept for the program's life.
  const char* what(const char* name) const { return keepName(prefix + "." + name); }

  Class& cls;

 private:
  std::string prefix;
};

/// A manager's singleton as Python sees it: a reference that Python never deletes.
template <typename M>
pybind11::class_<M, std::unique_ptr<M, pybind11::nodelete>> managerClass(pybind11::module_& m, const char* name,
                                                                          pybind11::handle base) {
  pybind11::class_<M, std::unique_ptr<M, pybind11::nodelete>> cls(m, name, base);
  cls.def_static("get_instance", &M::getInstance, pybind11::return_value_policy::reference);
  return cls;
}

}  // namespace ovpy

#endif
