#include <orvik/platform/SystemTimeSource.h>

#include <time.h>

#include <chrono>

#include <orvik/platform/Platform.h>

namespace ov {

namespace {

/// The longest stretch slept without looking whether the program was asked to stop: a stop
/// signal may come to another of the process's threads and leave this one asleep.
const int64_t STOP_CHECK_MICROSECONDS = 50000;

timespec monotonicAfter(int64_t microseconds) {
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  int64_t nanoseconds = at.tv_nsec + (microseconds % 1000000) * 1000;
  at.tv_sec += static_cast<time_t>(microseconds / 1000000 + nanoseconds / 1000000000);
  at.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
  return at;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

int64_t SystemTimeSource::nowMicroseconds() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since_start).count();
}

void SystemTimeSource::sleepMicroseconds(int64_t microseconds) {
  if (microseconds <= 0)
    return;
  timespec end = monotonicAfter(microseconds);
  while (platform::stopSignal() == 0) {
    timespec check = monotonicAfter(STOP_CHECK_MICROSECONDS);
    bool last = !before(check, end);
    if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, last ? &end : &check, nullptr) == 0 && last)
      return;
  }
}

}  // namespace ov
