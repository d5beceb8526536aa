// labels: e2e
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "examples/ExampleRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// An example program, the arguments that make it end on its own, and how it ends so.
struct Example {
  const char* folder;
  const char* program;
  const char* arguments;
  int status;
};

const Example EXAMPLES[] = {
    {"action", "ov-action", "--demo", 0},
    {"art", "ov-art", "--demo", 0},
    {"maze", "ov-maze", "", 0},
    {"save-restore", "ov-save-restore", "--straight", 0},
    {"first-game", "ov-first-game", "", 0},
    {"chat", "ov-chat", "", 1},  // no peer named: it says how to start it
    {"dungeon", "ov-dungeon", "", 0},
};

const char* const HEADLESS = "headless:true,\nframe_time:0,\n";

// Started from a folder that holds none of its files, each example finds its run folder as
// the game does, says so in its log and leaves the folder it was started in empty.
TEST(StartUpTest, EveryExampleStartsFromAnyFolder) {
  setenv("ORVIK_REPLAY", OV_SOURCE_DIR "/examples/first-game/demo.rec", 1);
  for (const Example& example : EXAMPLES) {
    SCOPED_TRACE(example.program);
    ovtest::ExampleRun run(example.folder, example.program);
    ovtest::TempDir elsewhere;
    ovtest::CommandResult result =
        run.runIn(elsewhere.path(), run.programPath(), HEADLESS, example.arguments);
    EXPECT_EQ(result.status, example.status) << result.output;
    EXPECT_TRUE(run.log.contains("RunFolder::enter(): Reading the game's files from '" +
                                 fs::canonical(run.runFolder()).string() + "', since '" + elsewhere.path() +
                                 "' does not hold 'ov-config.txt'."))
        << result.output;
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  }
  unsetenv("ORVIK_REPLAY");
}

// A copy of the program that has no run folder beside it cannot load its files: it says on
// standard error why, with the engine's own lines, and ends with 1.
TEST(StartUpTest, AFailedStartUpSaysWhyOnStandardError) {
  const struct {
    Example example;
    const char* file;
  } cases[] = {
      {EXAMPLES[0], "sprites/ship-spr.txt"},
      {EXAMPLES[1], "sprites/map-spr.txt"},
      {EXAMPLES[2], "sprites/wall-spr.txt"},
      {EXAMPLES[3], "sprites/wall-spr.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example.program);
    ovtest::ExampleRun run(c.example.folder, c.example.program);
    ovtest::TempDir elsewhere;
    fs::create_directory(elsewhere.file("bin"));
    std::string copy = elsewhere.file("bin/") + c.example.program;
    fs::copy_file(run.programPath(), copy);
    // Standard output thrown away: what is read is standard error alone.
    ovtest::CommandResult result = run.runIn(elsewhere.path(), "{ " + copy, HEADLESS,
                                             std::string(c.example.arguments) + " >/dev/null; }");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, std::string(c.example.program) + ": cannot start; from the log '" +
                                 run.log.path() + "':\n  RunFolder::enter(): Warning! Neither '" +
                                 elsewhere.path() +
                                 "' nor the folders beside the program hold 'ov-config.txt'.\n"
                                 "  RM::loadSprite(): Error! Cannot open file '" +
                                 c.file + "'.\n");
  }
}

}  // namespace
