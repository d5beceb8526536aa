/*
 * Brings the engine up for an example, or explains on standard error why it could not. On success
 * the engine is left running and the caller must shut it down. On failure it is shut down here,
 * and the log is then searched for lines that give the reason.
 */
#include "StartExample.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include <orvik/core/Config.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/RunFolder.h>

namespace {

/// The log's error and warning lines, without their time and step, once the log is closed.
std::vector<std::string> complaints(const std::string& log) {
  // Matches a first word, spaces and a step number that may be negative: "10:15:02 -1 Error"
  // becomes "Error".
  const std::regex prefix(R"(^\S+ +-?\d+ )");
  std::vector<std::string> found;
  std::ifstream file(log);
  for (std::string line; std::getline(file, line);)
    if (line.find("Error") != std::string::npos || line.find("Warning") != std::string::npos)
      found.push_back(std::regex_replace(line, prefix, ""));
  return found;
}

void sayWhy(const std::string& name, const std::string& log) {
  std::vector<std::string> reasons = complaints(log);
  if (reasons.empty()) {
    std::fprintf(stderr, "%s: cannot start; the log '%s' may say why.\n", name.c_str(), log.c_str());
    return;
  }
  std::fprintf(stderr, "%s: cannot start; from the log '%s':\n", name.c_str(), log.c_str());
  for (const std::string& reason : reasons)
    std::fprintf(stderr, "  %s\n", reason.c_str());
}

}  // namespace

bool startExample(const std::string& name, const std::function<int()>& load) {
  ov::RunFolder run_folder = ov::RunFolder::enter(name);
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  bool started = game_manager.startUp() == 0;
  run_folder.report();
  // Loading is tried only after a successful start.
  if (started && load() == 0)
    return true;
  // The environment variable takes precedence over the configured log file.
  const char* named_log = std::getenv("ORVIK_LOG");
  // Named whole: the program has moved into its run folder, wherever it was started from.
  std::string log = std::filesystem::absolute(named_log ? named_log : ov::Config::getInstance().getLogFile());
  // Comes before sayWhy, which reads the log and needs it closed and complete.
  game_manager.shutDown();
  sayWhy(name, log);
  return false;
}
