#ifndef OVPY_GUARD_H
#define OVPY_GUARD_H

namespace ovpy {

/// The rules every call from Python into the engine keeps: the engine runs on one thread, the
/// one that started it, and objects live only in a started world. Each throws a Python
/// exception with a message that names the call.
class Guard {
 public:
  /// Notes the calling thread as the engine's; called when the engine starts.
  static void claimThread();

  /// RuntimeError when the engine is started and this is not its thread.
  static void checkThread(const char* call);

  /// RuntimeError before start_up(), while shut_down() clears the world and after, and from
  /// another thread.
  static void requireStarted(const char* call);

  /// RuntimeError from another thread, and inside Python code that the engine set off (see ErrorTrap::enterHandler): for
  /// the calls that start or stop the engine, delete objects or run the loop, which would pull
  /// the world from under the walk, or the deletion, that set off that code.
  static void refuseInHandler(const char* call);

  /// Raises the exception a Python handler left while the engine ran, once Python code that is
  /// not itself running inside a handler gets control back from an engine call.
  static void raisePending();
};

}  // namespace ovpy

#endif
