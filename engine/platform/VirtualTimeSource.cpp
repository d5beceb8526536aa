/*
 * Simulates a clock as a plain counter that moves only on sleeps and explicit advances, with the
 * requested sleeps listed beside it.
 */
#include <orvik/platform/VirtualTimeSource.h>

#include <numeric>

namespace ov {

int64_t VirtualTimeSource::nowMicroseconds() { return now; }

void VirtualTimeSource::sleepMicroseconds(int64_t microseconds) {
  if (microseconds <= 0)
    return;
  sleeps.push_back(microseconds);
  // With an oversleep of 200, a request for 5000 is recorded as 5000 but moves the clock by 5200.
  now += microseconds + oversleep;
}

void VirtualTimeSource::advance(int64_t microseconds) { now += microseconds; }

void VirtualTimeSource::setOversleep(int64_t microseconds) { oversleep = microseconds; }

const std::vector<int64_t>& VirtualTimeSource::getSleeps() const { return sleeps; }

int64_t VirtualTimeSource::getTotalSleep() const {
  return std::accumulate(sleeps.begin(), sleeps.end(), int64_t{0});
}

void VirtualTimeSource::clearSleeps() { sleeps.clear(); }

}  // namespace ov
