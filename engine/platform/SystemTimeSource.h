#ifndef OV_SYSTEM_TIME_SOURCE_H
#define OV_SYSTEM_TIME_SOURCE_H

#include <orvik/platform/TimeSource.h>

namespace ov {

/// The real clock: std::chrono::steady_clock, and sleeps of the calling thread that end early
/// once the program has been asked to stop (platform::stopSignal).
class SystemTimeSource : public TimeSource {
 public:
  int64_t nowMicroseconds() override;
  void sleepMicroseconds(int64_t microseconds) override;
};

}  // namespace ov

#endif
