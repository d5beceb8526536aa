#ifndef OV_TIME_SOURCE_H
#define OV_TIME_SOURCE_H

#include <cstdint>

namespace ov {

/// Where the engine reads the time and how it waits. Every wait of the engine and of
/// games built on it goes through the installed source (see Platform.h).
class TimeSource {
 public:
  virtual ~TimeSource() = default;

  /// Microseconds on a monotonic clock; only differences are meaningful.
  virtual int64_t nowMicroseconds() = 0;

  /// Blocks the caller for about `microseconds` (nothing for zero or less).
  virtual void sleepMicroseconds(int64_t microseconds) = 0;
};

}  // namespace ov

#endif
