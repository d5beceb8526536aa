#ifndef OVPY_CHECKED_H
#define OVPY_CHECKED_H

#include <string>
#include <type_traits>
#include <utility>

#include "Guard.h"
#include "Handles.h"

namespace ovpy {

/// What every call from Python on an engine thing does around the call itself: the handle must
/// still hold its thing (else ReferenceError) and the caller must be the engine's thread; once
/// the call is back, an exception that a Python handler raised inside it is raised in the
/// caller, unless the caller is itself a handler.
template <typename C, typename Call>
decltype(auto) guarded(C* self, const char* what, Call&& call) {
  Handles::live(self, what);
  Guard::checkThread(what);
  if constexpr (std::is_void_v<decltype(call(self))>) {
    call(self);
    Guard::raisePending();
  } else {
    decltype(auto) result = call(self);
    Guard::raisePending();
    return result;
  }
}

/// ValueError, naming the call `what`, when Python's `text` holds a NUL character, which the
/// engine's C strings would silently cut it at: a line or a file name is taken whole or not at all.
inline void requireWhole(const std::string& text, const char* what, const char* holds) {
  if (text.find('\0') != std::string::npos)
    throw pybind11::value_error(std::string(what) + ": the " + holds + " holds a NUL character, which it cannot");
}

/// A Python method for a member function of an engine class, guarded as above; `what` names the
/// method in messages ("Object.set_position") and must outlive the binding (see keepName).
template <typename C, typename R, typename... A>
auto checked(R (C::*f)(A...), const char* what) {
  return [f, what](C* self, A... args) -> R {
    return guarded(self, what, [&](C* p) -> R { return (p->*f)(std::forward<A>(args)...); });
  };
}

template <typename C, typename R, typename... A>
auto checked(R (C::*f)(A...) const, const char* what) {
  return [f, what](const C* self, A... args) -> R {
    return guarded(self, what, [&](const C* p) -> R { return (p->*f)(std::forward<A>(args)...); });
  };
}

/// A Python function for a free function of the engine that reads or changes the engine's state,
/// called only on the engine's thread.
template <typename R, typename... A>
auto onEngineThread(R (*f)(A...), const char* what) {
  return [f, what](A... args) -> R {
    Guard::checkThread(what);
    return f(std::forward<A>(args)...);
  };
}

/// As checked(), for a member function that reports failure with -1: EngineError instead, and
/// None on success.
template <typename C, typename... A>
auto failing(int (C::*f)(A...), const char* what) {
  return [f, what](C* self, A... args) {
    guarded(self, what, [&](C* p) { return check((p->*f)(std::forward<A>(args)...), what); });
  };
}

}  // namespace ovpy

#endif
