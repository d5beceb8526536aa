#ifndef OVPY_ERRORS_H
#define OVPY_ERRORS_H

#include <stdexcept>
#include <string>

namespace ovpy {

/// An engine call that failed, reported by the engine with -1 and a log line; Python sees
/// orvik.EngineError, a RuntimeError.
class EngineFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A handle whose engine thing is gone (an object the world deleted, a sprite the resource
/// manager freed); Python sees ReferenceError.
class DeadHandle : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws EngineFailure naming the call when `result` is -1; the result otherwise.
int check(int result, const std::string& call);

}  // namespace ovpy

#endif
