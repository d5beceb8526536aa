/*
 * Measures elapsed microseconds from platform readings cut to 32 bits; `delta` moves the starting
 * point and `split` leaves it.
 */
#include <orvik/core/Clock.h>

#include <orvik/platform/Platform.h>

namespace ov {

namespace {
int32_t wrappingDifference(int32_t later, int32_t earlier) {
  // Unsigned subtraction wraps without overflow: later -2147483648 minus earlier 2147483647 gives
  // 1.
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
}  // namespace

Clock::Clock() : previous_time(now()) {}

int32_t Clock::now() { return static_cast<int32_t>(static_cast<uint32_t>(platform::nowMicroseconds())); }

int32_t Clock::delta() {
  int32_t current = now();
  int32_t elapsed = wrappingDifference(current, previous_time);
  previous_time = current;
  return elapsed;
}

int32_t Clock::split() const { return wrappingDifference(now(), previous_time); }

}  // namespace ov
