/*
 * Finds the folder that holds a game's marker file and makes it the current directory. enter()
 * tries the folder the program was started in, then the places beside the program, and may finally
 * point ORVIK_LOG at a folder for the user's state. It has to run before LogManager::startUp(),
 * which reads that variable; report() is separate so that the outcome can be logged once the log
 * is open.
 */
#include <orvik/core/RunFolder.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace fs = std::filesystem;

namespace {

bool holds(const fs::path& folder, const std::string& marker) {
  // With an error code, exists() answers false for a folder that cannot be examined instead of
  // throwing.
  std::error_code error;
  return fs::exists(folder / marker, error);
}

/// The folders beside the program that a build or an install fills with a game's files, in
/// the order they are tried, each with whether an install made it; empty when the program's
/// own path is unknown.
std::vector<std::pair<fs::path, bool>> placesBesideProgram(const std::string& name) {
  std::string program = platform::executablePath();
  if (program.empty())
    return {};
  fs::path program_folder = fs::path(program).parent_path();
  // For a program in /usr/bin and the name "x" these lead to /usr/run, /usr/share/games/x and
  // /usr/share/x.
  return {{program_folder / ".." / "run", false},
          {program_folder / ".." / "share" / "games" / name, true},
          {program_folder / ".." / "share" / name, true}};
}

/// An absolute folder named by an environment variable, or empty; relative ones are ignored,
/// as the base-directory convention asks.
fs::path absoluteFolder(const char* variable) {
  const char* value = platform::environment(variable);
  // An empty value is not absolute either, so it counts as unset.
  if (!value || !fs::path(value).is_absolute())
    return {};
  return value;
}

}  // namespace

RunFolder RunFolder::enter(const std::string& name, const std::string& marker) {
  RunFolder run;
  std::error_code error;
  run.started_in = fs::current_path(error).string();
  run.folder = run.started_in;
  run.marker = marker;
  if (holds(run.started_in, marker)) {
    // The starting folder can itself be an installed one, which decides below where the log goes.
    run.installed = isInstallFolder(run.started_in, name);
  } else {
    std::string beside = besideProgram(name, marker, run.installed);
    if (beside.empty()) {
      run.found = false;
      return run;
    }
    // These must be made absolute before the directory changes: "out.log" given in /tmp would
    // otherwise name a file in the game's folder.
    keepEnvironmentPath("ORVIK_CONFIG");
    keepEnvironmentPath("ORVIK_LOG");
    keepEnvironmentPath("ORVIK_RECORD");
    keepEnvironmentPath("ORVIK_REPLAY");
    if (!platform::changeDirectory(beside)) {
      run.found = false;
      // besideProgram() may have set this for a folder that was not entered.
      run.installed = false;
      return run;
    }
    run.folder = beside;
    run.moved = true;
  }
  // A log path the user chose is kept; the state folder is used only without one.
  if (!platform::environment("ORVIK_LOG") && (run.installed || !platform::isWritable(run.folder)))
    logToStateFolder(name);
  return run;
}

std::string RunFolder::besideProgram(const std::string& name, const std::string& marker, bool& installed) {
  for (const auto& [candidate, by_install] : placesBesideProgram(name)) {
    std::error_code error;
    // canonical() resolves the ".." and any links, and fails for a folder that does not exist,
    // which passes over that candidate.
    fs::path folder = fs::canonical(candidate, error);
    if (!error && holds(folder, marker)) {
      installed = by_install;
      return folder.string();
    }
  }
  return "";
}

bool RunFolder::isInstallFolder(const std::string& folder, const std::string& name) {
  for (const auto& [candidate, by_install] : placesBesideProgram(name)) {
    std::error_code error;
    // Compares the folders themselves, not their spelling, so ".." and links do not matter.
    if (by_install && fs::equivalent(candidate, folder, error))
      return true;
  }
  return false;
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
  // XDG_STATE_HOME comes first, then HOME, then the home folder the platform reports; with
  // HOME=/home/me the log becomes /home/me/.local/state/<name>/orvik.log.
  fs::path state = absoluteFolder("XDG_STATE_HOME");
  if (state.empty()) {
    fs::path home = absoluteFolder("HOME");
    if (home.empty())
      home = platform::userHomeFolder();
    if (!home.empty())
      state = home / ".local" / "state";
  }
  if (state.empty())
    return;
  std::error_code error;
  // Opening the log creates no folders, so they are made here.
  fs::create_directories(state / name, error);
  platform::setEnvironment("ORVIK_LOG", (state / name / "orvik.log").string());
}

void RunFolder::report() const {
  LogManager& log_manager = LogManager::getInstance();
  // Says nothing when the starting folder already held the marker.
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
