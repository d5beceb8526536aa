// labels: e2e terminal
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/TerminalGame.h"

namespace {

using ovtest::TerminalGame;

/// However the game ends, the pane is back on its main screen with the cursor shown, mouse
/// reporting off, and the modes `stty -a` reads as they were.
TEST(TerminalEndingTest, EveryWayOfEndingLeavesTheTerminalAsItWasFound) {
  struct Ending {
    const char* name;
    // Returns whether the key or signal could be sent, not whether the game has ended.
    std::function<bool(const TerminalGame&)> end;
    int exit_code;
    const char* stop_line;  // the line before the stop lines, or null for a crash
  };
  // The signals the game handles end it with exit code 0. SIGABRT and SIGSEGV still kill it and
  // appear as 128 plus the signal's number, 134 and 139. Q has a null `stop_line` too, since no
  // signal is logged for it.
  const Ending endings[] = {
      {"Q on the title", [](const TerminalGame& game) { return game.type("q"); }, 0, nullptr},
      {"Ctrl-C", [](const TerminalGame& game) { return game.key("C-c"); }, 0,
       "GameManager::run(): Interrupt (signal 2). Setting game over."},
      {"SIGTERM", [](const TerminalGame& game) { return game.signal(SIGTERM); }, 0,
       "GameManager::run(): Terminated (signal 15). Setting game over."},
      {"SIGHUP", [](const TerminalGame& game) { return game.signal(SIGHUP); }, 0,
       "GameManager::run(): Hangup (signal 1). Setting game over."},
      {"SIGABRT", [](const TerminalGame& game) { return game.signal(SIGABRT); }, 128 + SIGABRT, nullptr},
      {"SIGSEGV", [](const TerminalGame& game) { return game.signal(SIGSEGV); }, 128 + SIGSEGV, nullptr},
  };
  // All games are started first, then ended, then checked, so that their starting and stopping
  // times overlap instead of adding up.
  std::vector<std::unique_ptr<TerminalGame>> games;
  for (std::size_t i = 0; i < std::size(endings); i++) {
    games.push_back(std::make_unique<TerminalGame>(90, 26));
    // Under AddressSanitizer, its own handler of crash signals would take the game's place.
    if (const char* sanitizer = std::getenv("ASAN_OPTIONS"))
      games.back()->setEnvironment("ASAN_OPTIONS", std::string(sanitizer) + ":handle_segv=0");
    // Comes after `setEnvironment`, since a process gets its environment when it is started.
    ASSERT_TRUE(games.back()->start());
  }
  for (std::size_t i = 0; i < std::size(endings); i++) {
    SCOPED_TRACE(endings[i].name);
    const TerminalGame& game = *games[i];
    ASSERT_TRUE(game.waitForScreen("[P] play"));
    // Confirms that the game did change the terminal: alternate screen on, cursor hidden, mouse
    // reports on. Without this, finding "0 1 0 0" after the end would prove nothing.
    EXPECT_EQ(game.format("#{alternate_on} #{cursor_flag} #{mouse_sgr_flag} #{mouse_any_flag}"), "1 0 1 1");
    ASSERT_TRUE(endings[i].end(game));
  }
  for (std::size_t i = 0; i < std::size(endings); i++) {
    SCOPED_TRACE(endings[i].name);
    const TerminalGame& game = *games[i];
    EXPECT_EQ(game.exitCode(10), endings[i].exit_code);
    EXPECT_EQ(game.format("#{alternate_on} #{cursor_flag} #{mouse_sgr_flag} #{mouse_any_flag}"), "0 1 0 0");
    // Two empty readings would compare equal, so the first one must hold something.
    EXPECT_FALSE(game.modesBefore().empty());
    EXPECT_EQ(game.modesAfter(), game.modesBefore());
    std::vector<std::string> messages = game.messages();
    // Only an orderly end is required to log the stop line last; a crash may break off the log
    // anywhere.
    if (endings[i].exit_code == 0) {
      ASSERT_FALSE(messages.empty());
      EXPECT_EQ(messages.back(), "** Game engine stopped **");
    }
    if (endings[i].stop_line)
      EXPECT_TRUE(game.waitFor(endings[i].stop_line, 1));
  }
}

// No signal is sent here: losing its terminal is what gives the game SIGHUP. The pane is gone
// afterwards, so only the messages can be checked, not the terminal's modes.
TEST(TerminalEndingTest, ClosingTheTerminalEndsTheGameWithTheStopLines) {
  TerminalGame game;
  ASSERT_TRUE(game.startAtTitle());
  ASSERT_TRUE(game.closePane());
  EXPECT_TRUE(game.waitFor("** Game engine stopped **"));
  EXPECT_TRUE(game.waitFor("GameManager::run(): Hangup (signal 1). Setting game over."));
}

TEST(TerminalEndingTest, WithoutATerminalTheGameDoesNotStartAndSaysWhy) {
  ovtest::TempDir dir;
  std::string log = dir.file("game.log");
  // Input from /dev/null is not a terminal, and DISPLAY is removed from the environment so that no
  // window system can be reached either.
  ovtest::CommandResult result = ovtest::runCommand(
      "cd " OV_RUN_DIR " && env -u DISPLAY ORVIK_DISPLAY=terminal ORVIK_LOG=" + log + " " OV_BINARY_DIR
      "/bin/sevra < /dev/null");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("Standard input and output must be a terminal to play in it."), std::string::npos)
      << result.output;
  // The reason has to reach the log as well as the output. Each line is searched for anywhere in
  // the log, so their order is not checked.
  std::vector<std::string> messages = ovtest::logMessages(log);
  const std::vector<std::string> expected_lines = {
      "TerminalFrontEnd::open(): Error! Standard input and output must be a terminal to play in it.",
      "DisplayManager::startUp(): Unable to open the terminal!",
  };
  for (const std::string& line : expected_lines)
    EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end()) << line;
}

}  // namespace
