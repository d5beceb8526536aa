#ifndef OV_TEST_EXAMPLE_RUN_H
#define OV_TEST_EXAMPLE_RUN_H

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Wave.h"

namespace ovtest {

/// One example program run as a player would start it, from its run folder, but with a
/// configuration of the test's own, its log in a LogFile and OpenAL Soft mixing into a wave
/// file instead of a sound card.
class ExampleRun {
 public:
  /// `folder` is the example's folder below examples/, `program` its name in bin/.
  ExampleRun(const std::string& folder, const std::string& program)
      : run_folder(std::string(OV_BINARY_DIR) + "/examples/" + folder + "/run"),
        program_path(std::string(OV_BINARY_DIR) + "/bin/" + program) {
    setenv("ALSOFT_CONF", waveDeviceConfig(dir, mixPath()).c_str(), 1);
  }

  ~ExampleRun() {
    unsetenv("ALSOFT_CONF");
    unsetenv("ORVIK_CONFIG");
  }

  /// Runs the program with `arguments` and the configuration text `config`.
  CommandResult run(const std::string& config, const std::string& arguments) {
    return runIn(run_folder, program_path, config, arguments);
  }

  /// Runs `program` (the example's own unless given) with the working directory `folder`.
  CommandResult runIn(const std::string& folder, const std::string& program, const std::string& config,
                      const std::string& arguments) {
    setenv("ORVIK_CONFIG", dir.write("ov-config.txt", config).c_str(), 1);
    return runCommand("cd " + folder + " && " + program + " " + arguments);
  }

  std::string runFolder() const { return run_folder; }
  std::string programPath() const { return program_path; }

  std::string mixPath() const { return dir.file("mix.wav"); }

  /// The game's own log lines, "Name | text", in the order written.
  std::vector<std::string> gameLines() const { return log.gameLines(); }

  TempDir dir;
  LogFile log;

 private:
  std::string run_folder;
  std::string program_path;
};

}  // namespace ovtest

#endif
