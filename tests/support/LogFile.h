#ifndef OV_TEST_LOG_FILE_H
#define OV_TEST_LOG_FILE_H

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace ovtest {

/// Points ORVIK_LOG at a file in a fresh folder for as long as it lives, and reads the
/// file back.
class LogFile {
 public:
  LogFile();
  ~LogFile();

  std::string path() const;

  /// Every line of the file as written.
  std::vector<std::string> rawLines() const;

  /// Every line without its "HH:MM:SS SSSS " prefix; a line whose prefix does not have
  /// that form fails the current test.
  std::vector<std::string> messages() const;

  /// The messages without those of the libraries (lines beginning "SFML: " or "OpenAL: "),
  /// which say what the machine lacks, such as vertical sync under Xvfb.
  std::vector<std::string> engineMessages() const;

  /// The messages of the lines whose step count is `step`.
  std::vector<std::string> messagesAtStep(int step) const;

  /// True when some message equals `message`.
  bool contains(const std::string& message) const;

  /// How many messages equal `message`.
  int count(const std::string& message) const;

  /// The game's own messages, those written as "Name | text", in order.
  std::vector<std::string> gameLines() const;

  /// The game's own messages, each after its step count: "57 Phase | end turn.".
  std::vector<std::string> gameLinesWithSteps() const;

 private:
  TempDir dir;
  std::string file_path;
};

/// Splits a log line into step count and message; false when the prefix is malformed.
bool splitLogLine(const std::string& line, int& step, std::string& message);

/// The game's own messages ("Name | text") among `messages`, without the menus' placement lines
/// (those of names beginning "Menu").
std::vector<std::string> storyLines(const std::vector<std::string>& messages);

/// Every line of a text file, without line feeds.
std::vector<std::string> fileLines(const std::string& path);

/// Every line of the log file at `path` without its prefix, as LogFile::messages() reads them.
std::vector<std::string> logMessages(const std::string& path);

/// The game's own messages in the log file at `path`, each after its step count.
std::vector<std::string> gameLinesWithSteps(const std::string& path);

}  // namespace ovtest

#endif
