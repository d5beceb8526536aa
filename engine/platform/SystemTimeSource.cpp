#include <orvik/platform/SystemTimeSource.h>

#include <chrono>
#include <thread>

namespace ov {

int64_t SystemTimeSource::nowMicroseconds() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since_start).count();
}

void SystemTimeSource::sleepMicroseconds(int64_t microseconds) {
  if (microseconds > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace ov
