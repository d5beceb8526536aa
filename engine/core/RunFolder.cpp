#include <orvik/core/RunFolder.h>

#include <filesystem>
#include <system_error>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace fs = std::filesystem;

namespace {

bool holds(const fs::path& folder, const std::string& marker) {
  std::error_code error;
  return fs::exists(folder / marker, error);
}

}  // namespace

RunFolder RunFolder::enter(const std::string& name, const std::string& marker) {
  RunFolder run;
  std::error_code error;
  run.started_in = fs::current_path(error).string();
  run.folder = run.started_in;
  run.marker = marker;
  if (holds(run.started_in, marker))
    return run;
  std::string beside = besideProgram(name, marker);
  if (beside.empty()) {
    run.found = false;
    return run;
  }
  keepEnvironmentPath("ORVIK_CONFIG");
  keepEnvironmentPath("ORVIK_LOG");
  keepEnvironmentPath("ORVIK_RECORD");
  keepEnvironmentPath("ORVIK_REPLAY");
  if (!platform::environment("ORVIK_LOG") && !platform::isWritable(beside))
    logToStateFolder(name);
  if (!platform::changeDirectory(beside)) {
    run.found = false;
    return run;
  }
  run.folder = beside;
  run.moved = true;
  return run;
}

std::string RunFolder::besideProgram(const std::string& name, const std::string& marker) {
  std::string program = platform::executablePath();
  if (program.empty())
    return "";
  fs::path program_folder = fs::path(program).parent_path();
  for (const fs::path& candidate : {program_folder / ".." / "run", program_folder / ".." / "share" / name}) {
    std::error_code error;
    fs::path folder = fs::canonical(candidate, error);
    if (!error && holds(folder, marker))
      return folder.string();
  }
  return "";
}

void RunFolder::keepEnvironmentPath(const char* variable) {
  const char* value = platform::environment(variable);
  if (!value || !*value || fs::path(value).is_absolute())
    return;
  std::error_code error;
  fs::path absolute = fs::absolute(value, error);
  if (!error)
    platform::setEnvironment(variable, absolute.string());
}

void RunFolder::logToStateFolder(const std::string& name) {
  const char* state_home = platform::environment("XDG_STATE_HOME");
  const char* home = platform::environment("HOME");
  fs::path state;
  if (state_home && *state_home)
    state = state_home;
  else if (home && *home)
    state = fs::path(home) / ".local" / "state";
  else
    return;
  std::error_code error;
  fs::create_directories(state / name, error);
  if (!error)
    platform::setEnvironment("ORVIK_LOG", (state / name / "orvik.log").string());
}

void RunFolder::report() const {
  LogManager& log_manager = LogManager::getInstance();
  if (!found)
    log_manager.writeLog(
        "RunFolder::enter(): Warning! Neither '%s' nor the folders beside the program hold '%s'.",
        started_in.c_str(), marker.c_str());
  else if (moved)
    log_manager.writeLog(
        "RunFolder::enter(): Reading the game's files from '%s', since '%s' does not hold '%s'.",
        folder.c_str(), started_in.c_str(), marker.c_str());
}

std::string RunFolder::getFolder() const { return folder; }

bool RunFolder::hasMoved() const { return moved; }

}  // namespace ov
