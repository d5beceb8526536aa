#include "platform/Platform.h"

#include <cstdlib>
#include <ctime>

#include "platform/SystemTimeSource.h"

namespace ov {
namespace platform {

namespace {
SystemTimeSource system_source;
TimeSource* current_source = &system_source;
}  // namespace

void setTimeSource(TimeSource* source) { current_source = source ? source : &system_source; }

int64_t nowMicroseconds() { return current_source->nowMicroseconds(); }

void sleepMilliseconds(int milliseconds) { sleepMicroseconds(int64_t{milliseconds} * 1000); }

void sleepMicroseconds(int64_t microseconds) { current_source->sleepMicroseconds(microseconds); }

bool beginTimerResolution() { return true; }

bool endTimerResolution() { return true; }

bool localTimeOfDay(int& hour, int& minute, int& second) {
  std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1))
    return false;
  std::tm local{};
  if (!localtime_r(&now, &local))
    return false;
  hour = local.tm_hour;
  minute = local.tm_min;
  second = local.tm_sec;
  return true;
}

int64_t calendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

const char* environment(const char* name) { return std::getenv(name); }

}  // namespace platform
}  // namespace ov
