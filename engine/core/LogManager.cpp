/*
 * Formats printf-style lines and sends each to one destination. The writeLog() overloads meet in
 * writeLine(), which prefers a line sink, drops the line when the manager started without a file,
 * and otherwise writes to the file, or to standard error while none is open. startUp() opens the
 * file and then captures SFML's error stream, and shutDown() undoes this in reverse.
 * collectLines() borrows the sink and the level for the length of one call.
 */
#include <orvik/core/LogManager.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <SFML/System/Err.hpp>

#include <orvik/core/Config.h>
#include <orvik/core/GameManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

const char* getTimeString() {
  static char time_str[30];
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!platform::localTimeOfDay(hour, minute, second))
    return "(time error)";
  std::snprintf(time_str, sizeof(time_str), "%02d:%02d:%02d", hour, minute, second);
  return time_str;
}

LogManager::LogManager() { setType("LogManager"); }

LogManager::~LogManager() {
  // Releasing can still log an unfinished message and repeat counts, so it comes before the file
  // is closed.
  sfml_log.release();
  if (p_f)
    std::fclose(p_f);
  p_f = nullptr;
}

LogManager& LogManager::getInstance() {
  static LogManager log_manager;
  return log_manager;
}

int LogManager::startUp() {
  if (isStarted()) {
    writeLog("LogManager::startup(): Warning! LogManager already started.");
    return -1;
  }
  const char* from_environment = platform::environment("ORVIK_LOG");
  file_name = from_environment ? from_environment : Config::getInstance().getLogFile();
  p_f = std::fopen(file_name.c_str(), "w");
  write_failure_reported = false;
  // Written while `no_file` is still false, so that without a sink the warning reaches standard
  // error; setting the flag first would drop it.
  if (!p_f)
    writeLog("LogManager::startup(): Warning! Unable to open file '%s'.", file_name.c_str());
  no_file = !p_f;
  Manager::startUp();
  sfml_log.capture(sf::err());
  writeLog(LogLevel::DETAIL, "LogManager::startUp(): successfully started.");
  return 0;
}

void LogManager::shutDown() {
  sfml_log.release();
  Manager::shutDown();
  writeLog(LogLevel::DETAIL, "LogManager::shutDown(): successfully stopped.");
  if (p_f)
    std::fclose(p_f);
  p_f = nullptr;
  // Lets lines after shut-down go to standard error again, even when the file could not be opened.
  no_file = false;
}

void LogManager::setFlush(bool new_do_flush) { do_flush = new_do_flush; }

void LogManager::flush() const {
  if (p_f && std::fflush(p_f) == EOF)
    reportWriteFailure();
}

void LogManager::setLogLevel(int new_log_level) { log_level = new_log_level; }

void LogManager::setLineSink(std::function<void(const std::string&)> sink) { line_sink = std::move(sink); }

namespace {

/// Puts a log manager's sink and level back as they were when it goes, however its scope ends.
class SinkRestorer {
 public:
  // Moves the sink out instead of copying it, so `new_sink` has no dependable value until
  // collectLines() assigns its own.
  SinkRestorer(std::function<void(const std::string&)>& new_sink, int& new_level)
      : sink(new_sink), level(new_level), saved_sink(std::move(new_sink)), saved_level(new_level) {}
  ~SinkRestorer() {
    sink = std::move(saved_sink);
    level = saved_level;
  }
  SinkRestorer(const SinkRestorer&) = delete;
  SinkRestorer& operator=(const SinkRestorer&) = delete;

 private:
  std::function<void(const std::string&)>& sink;
  int& level;
  std::function<void(const std::string&)> saved_sink;
  int saved_level;
};

}  // namespace

std::vector<std::string> LogManager::collectLines(const std::function<void()>& work) {
  std::vector<std::string> messages;
  // Declared after `messages` and so destroyed before it: the sink that refers to `messages` is
  // gone by the time the vector is.
  SinkRestorer restorer(line_sink, log_level);
  line_sink = [&messages](const std::string& message) { messages.push_back(message); };
  // No level is greater than INT_MAX, so writeLevelled() drops nothing during the work.
  log_level = INT_MAX;
  work();
  return messages;
}

int LogManager::writeLog(int level, const char* fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLevelled(level, fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLog(LogLevel level, const char* fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLevelled(static_cast<int>(level), fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLevelled(int level, const char* fmt, va_list args) const {
  // The limit itself passes: at log level 5 a line of level 5 is written and one of level 10
  // returns 0.
  return level > log_level ? 0 : writeLine(fmt, args);
}

int LogManager::writeLog(const char* fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLine(fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLine(const char* fmt, va_list args) const {
  if (line_sink)
    return writeToSink(fmt, args);
  if (no_file)
    return 0;
  FILE* target = p_f ? p_f : stderr;
  // A failed step does not stop the later ones; it only turns the result into -1.
  bool failed = false;
  if (log_time_string)
    failed |= std::fprintf(target, "%s ", getTimeString()) < 0;
  if (log_step_count)
    failed |= std::fprintf(target, "%4d ", GameManager::getInstance().getStepCount()) < 0;
  int written = std::vfprintf(target, fmt, args);
  failed |= written < 0;
  failed |= std::fputc('\n', target) == EOF;
  if (do_flush)
    failed |= std::fflush(target) == EOF;
  // Only failures of the file are reported, as the report itself goes to standard error.
  if (failed && p_f)
    reportWriteFailure();
  // `written` counts the message alone, without the time, the step count or the line end.
  return failed ? -1 : written;
}

void LogManager::reportWriteFailure() const {
  // One report per start: startUp() clears the flag when it opens the file anew.
  if (write_failure_reported)
    return;
  write_failure_reported = true;
  std::fprintf(stderr, "%s %4d LogManager::writeLog(): Warning! Unable to write to file '%s' (%s).\n",
               getTimeString(), GameManager::getInstance().getStepCount(), file_name.c_str(),
               std::strerror(errno));
}

int LogManager::writeToSink(const char* fmt, va_list args) const {
  // A va_list can be walked only once, so measuring uses a copy and leaves `args` for the real
  // formatting.
  va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, fmt, measure);
  va_end(measure);
  if (length < 0)
    return -1;
  // The extra character is room for the terminating zero that vsnprintf() writes: "abc" has length
  // 3, needs 4, and is cut back to 3 below.
  std::string message(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(message.data(), message.size(), fmt, args);
  message.resize(static_cast<size_t>(length));
  line_sink(message);
  return length;
}

}  // namespace ov
