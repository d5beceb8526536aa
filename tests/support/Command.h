#ifndef OV_TEST_COMMAND_H
#define OV_TEST_COMMAND_H

#include <string>
#include <vector>

namespace ovtest {

/// What a shell command printed (standard output and error together) and how it ended.
struct CommandResult {
  int status;  // the exit code, or -1 when the command did not exit normally
  std::string output;
};

/// Runs `command` with /bin/sh in the current working directory and environment.
CommandResult runCommand(const std::string& command);

/// Every line of a program's output, without line feeds.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace ovtest

#endif
