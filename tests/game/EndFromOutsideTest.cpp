// labels: window input e2e
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProgram.h"

namespace {

using ovtest::GameProgram;
using Lines = std::vector<std::string>;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

const std::string STARS = "****************************************************";
const std::string STOPPED = "** Game engine stopped **";
const std::string TERMINATED = "GameManager::run(): Terminated (signal 15). Setting game over.";
const std::string DESTROYED = "DisplayManager::watchWindow(): Warning! The window has been destroyed. Closing it.";

/// The last `n` messages of the program's log.
Lines lastMessages(const GameProgram& game, size_t n) {
  const Lines& all = game.messages();
  return Lines(all.end() - static_cast<long>(std::min(n, all.size())), all.end());
}

/// Where in the game the program is when it is ended from outside.
enum class Moment { PAUSED, IN_A_TURN };

/// Into the first battle, then paused with F10, or in the middle of a turn's announcements.
bool reach(GameProgram& game, Moment moment) {
  if (!game.start() || !game.enterBattle())
    return false;
  pause(0.5);
  if (moment == Moment::PAUSED) {
    bool paused = game.key("F10");
    pause(1);
    return paused;
  }
  return game.clickMove(4) && game.clickEndTurn() && game.waitFor("Princess | moveset 4 (holy light) selected.");
}

// A game that leaves the log's flushing to the engine (the action example) has its lines in the
// file while it runs, and ends on SIGTERM with the engine's stop lines; the battle game does the
// same on SIGTERM in the middle of a turn, which it finishes first, and on Ctrl-C's SIGINT
// while paused, where nothing else would end the wait for a key.
TEST(EndFromOutsideTest, SignalsEndTheGameLoopWithTheStopLines) {
  {
    SCOPED_TRACE("the action example, flying");
    GameProgram game;
    game.setProgram(OV_BINARY_DIR "/bin/ov-action");
    game.setWorkingDirectory(OV_BINARY_DIR "/examples/action/run");
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.waitFor("** Game engine started **", 1, 5)) << "the log is written as the game runs";
    pause(1);
    ASSERT_TRUE(game.signal(SIGTERM));
    EXPECT_EQ(game.exitCode(10), 0);
    EXPECT_EQ(game.count(TERMINATED), 1);
    EXPECT_EQ(lastMessages(game, 2), (Lines{STARS, STOPPED}));
  }
  {
    SCOPED_TRACE("the battle game, paused");
    GameProgram game;
    ASSERT_TRUE(reach(game, Moment::PAUSED));
    ASSERT_TRUE(game.signal(SIGINT));
    EXPECT_EQ(game.exitCode(10), 0);
    EXPECT_EQ(lastMessages(game, 3),
              (Lines{"GameManager::run(): Interrupt (signal 2). Setting game over.", STARS, STOPPED}));
  }
  {
    SCOPED_TRACE("the battle game, in a turn");
    GameProgram game;
    ASSERT_TRUE(reach(game, Moment::IN_A_TURN));
    ASSERT_TRUE(game.signal(SIGTERM));
    EXPECT_EQ(game.exitCode(10), 0);
    EXPECT_EQ(game.count("Phase | end turn."), 1) << "the turn is played to its end";
    EXPECT_EQ(lastMessages(game, 3), (Lines{TERMINATED, STARS, STOPPED}));
  }
}

// A window destroyed by another program, while the battle game waits in its pause or shows a
// turn's announcements, ends the game as a close request does, without an X error ending
// the process.
TEST(EndFromOutsideTest, ADestroyedWindowEndsTheGameAsACloseDoes) {
  for (Moment moment : {Moment::PAUSED, Moment::IN_A_TURN}) {
    SCOPED_TRACE(moment == Moment::PAUSED ? "paused" : "in a turn");
    GameProgram game;
    ASSERT_TRUE(reach(game, moment));
    ASSERT_TRUE(game.destroyWindow());
    EXPECT_EQ(game.exitCode(10), 0) << game.standardError();
    EXPECT_EQ(game.count(DESTROYED), 1);
    EXPECT_EQ(lastMessages(game, 2), (Lines{STARS, STOPPED}));
    EXPECT_EQ(game.standardError().find("X Error"), std::string::npos) << game.standardError();
  }
}

}  // namespace
