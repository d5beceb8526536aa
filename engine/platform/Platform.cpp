#include "platform/Platform.h"

#include <unistd.h>

#include <cstdio>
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

bool setEnvironment(const char* name, const std::string& value) {
  return setenv(name, value.c_str(), 1) == 0;
}

std::string executablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size())
    return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

bool changeDirectory(const std::string& folder) { return chdir(folder.c_str()) == 0; }

bool isWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

std::string captureStandardError(const std::function<void()>& work) {
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  int saved = capture ? dup(STDERR_FILENO) : -1;
  if (saved < 0 || dup2(fileno(capture), STDERR_FILENO) < 0) {
    if (saved >= 0)
      close(saved);
    if (capture)
      std::fclose(capture);
    work();
    return "";
  }
  work();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  for (int ch = std::fgetc(capture); ch != EOF; ch = std::fgetc(capture))
    text += static_cast<char>(ch);
  std::fclose(capture);
  return text;
}

}  // namespace platform
}  // namespace ov
