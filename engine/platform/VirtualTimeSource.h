#ifndef OV_VIRTUAL_TIME_SOURCE_H
#define OV_VIRTUAL_TIME_SOURCE_H

#include <vector>

#include <orvik/platform/TimeSource.h>

namespace ov {

/// Time for tests: the clock stands still until someone sleeps or calls `advance`, and a
/// sleep returns at once after moving the clock on. Every sleep is recorded, so a test can
/// tell how long the program was held and in what waits.
class VirtualTimeSource : public TimeSource {
 public:
  int64_t nowMicroseconds() override;
  void sleepMicroseconds(int64_t microseconds) override;

  /// Moves the clock on without counting as a sleep (simulated work).
  void advance(int64_t microseconds);

  /// Every following sleep lasts this much longer than asked, as a late wake-up would.
  void setOversleep(int64_t microseconds);

  /// The sleeps asked for so far, in microseconds, in order.
  const std::vector<int64_t>& getSleeps() const;

  /// Sum of the sleeps asked for (without oversleep).
  int64_t getTotalSleep() const;

  /// Forgets the sleeps recorded so far; the clock keeps its time.
  void clearSleeps();

 private:
  int64_t now = 1000000;
  int64_t oversleep = 0;
  std::vector<int64_t> sleeps;
};

}  // namespace ov

#endif
