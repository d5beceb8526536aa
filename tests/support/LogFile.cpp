/*
 * Directs the engine's log to a temporary file and reads it back in several forms. splitLogLine()
 * is the one place that knows the line format; the other readers take lines from fileLines(),
 * split them and filter by library prefix, step or the " | " of the game's own messages. The file
 * is read afresh on each call, so results reflect what has been flushed by then. The object must
 * exist before the log is opened, since it works through the environment.
 */
#include "support/LogFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace ovtest {

// `dir` is declared before `file_path` and is therefore ready when the path is built from it.
LogFile::LogFile() : file_path(dir.file("test.log")) { setenv("ORVIK_LOG", file_path.c_str(), 1); }

LogFile::~LogFile() { unsetenv("ORVIK_LOG"); }

std::string LogFile::path() const { return file_path; }

std::vector<std::string> fileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

std::vector<std::string> LogFile::rawLines() const { return fileLines(file_path); }

bool splitLogLine(const std::string& line, int& step, std::string& message) {
  // Accepts a time, a space, the step padded with up to three blanks, and one more space.
  // "12:00:01   57 Phase | end turn." gives step 57 and the message "Phase | end turn.".
  static const std::regex prefix(R"(^(\d\d:\d\d:\d\d|\(time error\)) ( {0,3}-?\d+) )");
  std::smatch found;
  if (!std::regex_search(line, found, prefix))
    return false;
  // The padded step fills at least four characters: "  57" and "12345" pass, while a bare "57" is
  // malformed.
  if (found[2].length() < 4)
    return false;
  step = std::atoi(found[2].str().c_str());
  message = line.substr(found[0].length());
  return true;
}

std::vector<std::string> LogFile::messages() const { return logMessages(file_path); }

std::vector<std::string> logMessages(const std::string& path) {
  std::vector<std::string> result;
  for (const std::string& line : fileLines(path)) {
    int step = 0;
    std::string message;
    EXPECT_TRUE(splitLogLine(line, step, message)) << "malformed log line: " << line;
    // A malformed line adds an empty message after failing the test, so the result keeps one entry
    // per line of the file.
    result.push_back(message);
  }
  return result;
}

std::vector<std::string> LogFile::engineMessages() const {
  std::vector<std::string> result;
  for (const std::string& message : messages())
    if (message.rfind("SFML: ", 0) != 0 && message.rfind("OpenAL: ", 0) != 0)
      result.push_back(message);
  return result;
}

std::vector<std::string> LogFile::messagesAtStep(int wanted) const {
  std::vector<std::string> result;
  for (const std::string& line : rawLines()) {
    int step = 0;
    std::string message;
    // Malformed lines are passed over silently here, unlike in messages().
    if (splitLogLine(line, step, message) && step == wanted)
      result.push_back(message);
  }
  return result;
}

bool LogFile::contains(const std::string& message) const { return count(message) > 0; }

int LogFile::count(const std::string& message) const {
  std::vector<std::string> all = messages();
  return static_cast<int>(std::count(all.begin(), all.end(), message));
}

std::vector<std::string> gameLinesWithSteps(const std::string& path) {
  std::vector<std::string> lines;
  for (const std::string& line : fileLines(path)) {
    int step = 0;
    std::string message;
    if (splitLogLine(line, step, message) && message.find(" | ") != std::string::npos)
      lines.push_back(std::to_string(step) + " " + message);
  }
  return lines;
}

std::vector<std::string> storyLines(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& message : messages)
    if (message.find(" | ") != std::string::npos && message.rfind("Menu", 0) != 0)
      lines.push_back(message);
  return lines;
}

// The qualification is needed because the member's name hides the free function inside the class.
std::vector<std::string> LogFile::gameLinesWithSteps() const { return ovtest::gameLinesWithSteps(file_path); }

std::vector<std::string> LogFile::gameLines() const {
  std::vector<std::string> lines;
  for (const std::string& message : messages())
    if (message.find(" | ") != std::string::npos)
      lines.push_back(message);
  return lines;
}

}  // namespace ovtest
