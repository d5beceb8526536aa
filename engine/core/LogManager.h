#ifndef OV_LOG_MANAGER_H
#define OV_LOG_MANAGER_H

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <orvik/core/LibraryLog.h>
#include <orvik/core/Manager.h>

namespace ov {

/// How much detail a levelled line carries. A line is written when its level is at most the log
/// level, which is 0 unless a program raises it: at 0 only the unlevelled lines reach the file.
enum class LogLevel : int {
  MILESTONE = 1,    ///< managers started and stopped, assets loaded, the game paused, the window closed
  SETTING = 2,      ///< the window's settings changed, objects refused before the world starts
  DETAIL = 5,       ///< every start and stop done, every lookup, every sound and music played
  DEBUG = 10,       ///< the seed, the splash, the pause's events, view attributes read
  TRACE = 15,       ///< every key converted, every frame of a sprite read, every network poll
  ATTRIBUTE = 20,   ///< every attribute of an object written and read
  PARSE = 25,       ///< how attribute text is split and searched
  PARSE_ITEM = 28,  ///< the same, item by item
  PIXEL = 30,       ///< every conversion between cells and pixels
};

/// Writes the engine's and the game's lines to the log file, each prefixed with the time of
/// day and the game loop's step count. Before start-up and after shut-down lines go to
/// standard error. While started, what SFML reports on its error stream is logged too.
class LogManager : public Manager {
 public:
  /// The one log manager, created on first use.
  static LogManager& getInstance();
  ~LogManager() override;

  /// Opens the file named by ORVIK_LOG, or else by the configuration's "logfile",
  /// truncating it; -1 when already started. A file that cannot be opened is reported once
  /// on standard error and the manager starts without one: lines are then dropped, so that
  /// a program goes on without its log rather than flooding the terminal.
  int startUp() override;
  void shutDown() override;

  /// Flushes the file after every line from now on, so that no line is lost if the
  /// program dies; off by default, when the game loop flushes once a frame.
  void setFlush(bool do_flush = true);

  /// Writes out the lines kept in the file's buffer.
  void flush() const;

  /// Lines written with a level above this are dropped; 0 unless changed.
  void setLogLevel(int new_log_level);

  /// While set, every line that passes the level test goes to `sink` as its bare message,
  /// without time or step count, instead of to the file; an empty sink restores the file.
  void setLineSink(std::function<void(const std::string&)> sink);

  /// Runs `work` with every line it writes, at any level, kept back as its bare message
  /// instead of being written; the messages, in order. The file or sink before is back
  /// afterwards, also when `work` throws.
  std::vector<std::string> collectLines(const std::function<void()>& work);

  /// Writes one printf-style line when `level` is at most the log level (0), else nothing.
  /// Returns the characters of the message, 0 when dropped, -1 when a write failed; the
  /// first failed write to the file (a full disk) is reported once on standard error.
  int writeLog(int level, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));
  int writeLog(LogLevel level, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));

  /// Writes one printf-style line whatever the level.
  int writeLog(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

 private:
  LogManager();
  int writeLevelled(int level, const char* fmt, va_list args) const;
  int writeLine(const char* fmt, va_list args) const;
  int writeToSink(const char* fmt, va_list args) const;
  void reportWriteFailure() const;

  bool do_flush = false;
  int log_level = 0;
  bool log_time_string = true;
  bool log_step_count = true;
  FILE* p_f = nullptr;
  std::string file_name;
  /// Started without a file: lines go nowhere.
  bool no_file = false;
  mutable bool write_failure_reported = false;
  std::function<void(const std::string&)> line_sink;
  LibraryLog sfml_log{"SFML"};
};

/// The local time of day as "HH:MM:SS", or "(time error)"; one static buffer, overwritten
/// by every call.
const char* getTimeString();

}  // namespace ov

#endif
