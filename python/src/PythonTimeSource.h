#ifndef OVPY_PYTHON_TIME_SOURCE_H
#define OVPY_PYTHON_TIME_SOURCE_H

#include <orvik/platform/SystemTimeSource.h>
#include <orvik/platform/TimeSource.h>

namespace ovpy {

/// The engine's clock while Python drives it. The game loop holds Python's lock while it runs,
/// so that handlers are called without taking it each time; every wait of the engine (the
/// frame's sleep, a pause, a screen held) lets go of it, so that the program's other Python
/// threads run meanwhile, and looks for a signal afterwards: Ctrl-C ends the game loop with
/// KeyboardInterrupt. Time itself comes from the system clock, or from a source a test installs.
class PythonTimeSource : public ov::TimeSource {
 public:
  static PythonTimeSource& get();

  /// Reads and waits through `source` from now on; null for the system clock.
  void setSource(ov::TimeSource* source);

  int64_t nowMicroseconds() override;
  void sleepMicroseconds(int64_t microseconds) override;

 private:
  ov::SystemTimeSource system;
  ov::TimeSource* source = &system;
};

}  // namespace ovpy

#endif
