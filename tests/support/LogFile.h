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

 private:
  TempDir dir;
  std::string file_path;
};

/// Splits a log line into step count and message; false when the prefix is malformed.
bool splitLogLine(const std::string& line, int& step, std::string& message);

}  // namespace ovtest

#endif
