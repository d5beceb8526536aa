/*
 * Checks an installed copy of the game by running it headless and reading its log.
 * playInstalledGame() forks the program, polls the log until the last title picture is reported,
 * kills the process and returns the messages, which expectPlayedFrom() then searches for the data
 * folder and the loaded sprites. filesBelow() lists a folder tree for comparison.
 */
#include "support/InstalledGame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/XInput.h"

namespace ovtest {

namespace fs = std::filesystem;

namespace {

// Its appearance in the log is taken as the sign that the title screen is complete.
const char* const LAST_PICTURE = "RM::loadSprite(): Sprite 'exp2' loaded.";

bool logShows(const std::string& log_path, const std::string& message) {
  for (const std::string& line : fileLines(log_path))
    if (line.size() >= message.size() && line.compare(line.size() - message.size(), message.size(), message) == 0)
      return true;
  return false;
}

}  // namespace

std::vector<std::string> playInstalledGame(const std::string& program, const std::string& log_path,
                                           const Environment& environment, const std::string& start_folder) {
  TempDir elsewhere;
  std::string config = elsewhere.write("headless.txt", "headless:true,\n");
  // The start folder lies beside the configuration file rather than holding it, as it has to be
  // empty at the end.
  std::string folder = start_folder.empty() ? elsewhere.path() + "/start" : start_folder;
  if (start_folder.empty())
    fs::create_directory(folder);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0)
      _exit(127);
    // Set before the caller's variables, so that `environment` can still replace or unset it.
    setenv("ORVIK_CONFIG", config.c_str(), 1);
    for (const auto& [name, value] : environment) {
      if (value)
        setenv(name.c_str(), value, 1);
      else
        unsetenv(name.c_str());
    }
    std::freopen("/dev/null", "w", stderr);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // A failed expectation does not leave the function, so the child is killed and reaped even after
  // a timeout.
  EXPECT_TRUE(pumpUntil([] {}, [&] { return logShows(log_path, LAST_PICTURE); }, 30))
      << "no log with the title's pictures at " << log_path;
  kill(pid, SIGKILL);
  // Once the process is gone, neither the folder nor the log can change while they are examined.
  waitpid(pid, nullptr, 0);
  if (start_folder.empty()) {
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written where the program was started";
  }
  return logMessages(log_path);
}

void expectPlayedFrom(const std::vector<std::string>& messages, const std::string& data) {
  auto from_data = [&](const std::string& m) {
    // The log names the resolved path, so `data` is made canonical too, or a link in it would
    // prevent the match.
    return m.rfind("RunFolder::enter(): Reading the game's files from '" + fs::canonical(data).string() + "'",
                   0) == 0;
  };
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), from_data), 1);
  for (const char* label : {"gamestart", "princess", "regent", "exp1", "exp2"})
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         std::string("RM::loadSprite(): Sprite '") + label + "' loaded."),
              1)
        << label;
  for (const std::string& message : messages)
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;
}

std::vector<std::string> filesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code, a folder that is missing gives an empty list instead of an exception.
  // Links to folders are listed as entries and not followed.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (!it->is_directory(error) || it->is_symlink(error))
      files.push_back(it->path().lexically_relative(folder).string());
  // Directory iteration has no fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ovtest
