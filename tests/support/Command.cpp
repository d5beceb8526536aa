/*
 * Runs a shell command through a pipe, collects all it prints and decodes its exit status;
 * linesOf() then cuts such output into lines.
 */
#include "support/Command.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace ovtest {

CommandResult runCommand(const std::string& command) {
  CommandResult result{-1, ""};
  FILE* p_pipe = popen((command + " 2>&1").c_str(), "r");
  if (!p_pipe)
    return result;
  char buffer[4096];
  size_t count;
  // Reading to the end comes before pclose(), which waits for the shell to finish.
  while ((count = fread(buffer, 1, sizeof buffer, p_pipe)) > 0)
    result.output.append(buffer, count);
  int status = pclose(p_pipe);
  if (status != -1 && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  return result;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace ovtest
