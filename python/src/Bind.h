#ifndef OVPY_BIND_H
#define OVPY_BIND_H

#include <string>
#include <utility>

#include <pybind11/pybind11.h>

#include "Checked.h"
#include "Guard.h"
#include "Names.h"

namespace ovpy {

/// `call`, the Python method made for the member function `f`, preceded by the check that the
/// engine is started (RuntimeError naming `what` before start_up() and after shut_down()).
template <typename C, typename R, typename... A, typename Call>
auto startedFirst(R (C::*)(A...), Call call, const char* what) {
  return [call, what](C* self, A... args) {
    Guard::requireStarted(what);
    return call(self, std::forward<A>(args)...);
  };
}

template <typename C, typename R, typename... A, typename Call>
auto startedFirst(R (C::*)(A...) const, Call call, const char* what) {
  return [call, what](const C* self, A... args) {
    Guard::requireStarted(what);
    return call(self, std::forward<A>(args)...);
  };
}

/// Whether the methods of a bound class work only while the engine is started.
enum class Needs { NOTHING, START };

/// Defines the methods of one bound engine class, each guarded (see checked()) and named in
/// messages as "Class.method". Every method takes its parameters' names (pybind11::arg) and a
/// one-line docstring among its extras.
template <typename Class>
class Bind {
 public:
  Bind(Class& new_cls, std::string new_prefix, Needs new_needs = Needs::NOTHING)
      : cls(new_cls), prefix(std::move(new_prefix)), needs(new_needs) {}

  /// A method that returns what the engine returns.
  template <typename F, typename... Extra>
  Bind& method(const char* name, F f, const Extra&... extra) {
    return define(name, f, checked(f, what(name)), extra...);
  }

  /// A method whose -1 is a failure: EngineError instead, None on success.
  template <typename F, typename... Extra>
  Bind& failing(const char* name, F f, const Extra&... extra) {
    return define(name, f, ovpy::failing(f, what(name)), extra...);
  }

  /// "Class.name", kept for the program's life.
  const char* what(const char* name) const { return keepName(prefix + "." + name); }

  Class& cls;

 private:
  template <typename F, typename Call, typename... Extra>
  Bind& define(const char* name, F f, Call call, const Extra&... extra) {
    if (needs == Needs::START)
      cls.def(name, startedFirst(f, call, what(name)), extra...);
    else
      cls.def(name, call, extra...);
    return *this;
  }

  std::string prefix;
  Needs needs;
};

/// A manager's singleton as Python sees it: a reference that Python never deletes.
template <typename M>
pybind11::class_<M, std::unique_ptr<M, pybind11::nodelete>> managerClass(pybind11::module_& m, const char* name,
                                                                          pybind11::handle base, const char* doc) {
  pybind11::class_<M, std::unique_ptr<M, pybind11::nodelete>> cls(m, name, base, doc);
  cls.def_static("get_instance", &M::getInstance, pybind11::return_value_policy::reference,
                 "The one instance of this manager.");
  return cls;
}

}  // namespace ovpy

#endif
