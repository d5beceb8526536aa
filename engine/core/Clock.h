#ifndef OV_CLOCK_H
#define OV_CLOCK_H

#include <cstdint>

namespace ov {

/// The game loop's microsecond stopwatch. Readings come from the monotonic clock and are
/// kept in 32 bits; differences wrap correctly for intervals up to about 35 minutes.
class Clock {
 public:
  Clock();

  /// Microseconds since the last delta() (or construction); restarts the stopwatch.
  int32_t delta();

  /// Microseconds since the last delta() (or construction); changes nothing.
  int32_t split() const;

 private:
  static int32_t now();

  int32_t previous_time;
};

}  // namespace ov

#endif
