// labels: window input e2e
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include <orvik/display/Color.h>

#include "GameFixture.h"
#include "support/GameProgram.h"
#include "support/LogFile.h"
#include "support/TempDir.h"

namespace {

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// Pixels of the knight's colour in the right half of the window, where the enemy stands.
int knightPixels(const sf::Image& image) {
  int found = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = image.getSize().x / 2; x < image.getSize().x; x++)
      found += image.getPixel(x, y) == ov::colorToSFML(ov::CYAN);
  return found;
}

class ReplayE2ETest : public ovtest::GameTest {};

// The real program, played with real X events through the splash, the title, both information
// pages, three turns (one of them interrupted by F10 and resumed) and closed; then its record
// replayed in this process without a window, under virtual time. The game's lines come out
// the same, each at the same step (the draw failures of a game without a window, or with a
// closed one, aside).
TEST_F(ReplayE2ETest, APlayRecordedInTheWindowReplaysHeadlessWithTheSameLines) {
  ovtest::GameProgram game;
  std::string record = game.folder() + "/play.rec";
  game.setEnvironment("ORVIK_RECORD", record);
  ASSERT_TRUE(game.start());
  ASSERT_TRUE(game.enterBattle());
  pause(0.5);
  ASSERT_TRUE(game.clickMove(3));
  ASSERT_TRUE(game.clickEndTurn());
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 1));
  ASSERT_TRUE(game.clickMove(1));
  ASSERT_TRUE(game.key("F10"));
  pause(0.5);
  ASSERT_TRUE(game.key("b"));
  ASSERT_TRUE(game.clickEndTurn());
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 2));
  ASSERT_TRUE(game.clickEndTurn());
  ASSERT_TRUE(game.waitFor("Phase | 1 enemy spawn.", 1));
  pause(1);
  ASSERT_TRUE(game.requestClose());
  ASSERT_EQ(game.exitCode(15), 0);
  std::vector<std::string> played =
      withoutDrawFailures(ovtest::gameLinesWithSteps(game.folder() + "/game.log"));
  ASSERT_GT(played.size(), 10u);

  // The record plays in the program's window without a key or a click from X, and closing
  // the window still ends the game.
  ovtest::GameProgram replayed;
  replayed.setEnvironment("ORVIK_REPLAY", record);
  ASSERT_TRUE(replayed.start());
  ASSERT_TRUE(replayed.waitFor("Phase | 0 enemy spawn.", 1, 30));
  pause(2.5);
  EXPECT_GT(knightPixels(replayed.screenshot()), 100);
  ASSERT_TRUE(replayed.requestClose());
  EXPECT_EQ(replayed.exitCode(15), 0);
  EXPECT_EQ(replayed.messages().back(), "** Game engine stopped **");
  EXPECT_EQ(replayed.count("Phase | 1 enemy spawn."), 0) << "closed before the knight fell";

  auto started = std::chrono::steady_clock::now();
  replayProgram(record);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("replay_seconds", std::to_string(seconds));

  EXPECT_EQ(withoutDrawFailures(log.gameLinesWithSteps()), played);
  EXPECT_TRUE(log.contains("Pause::Pause(): Pause enabled.  Press any other key to resume."));
}

// Killed in the middle of its game, as a crash would end it, the program leaves a record that
// holds everything up to that moment, and that replays.
TEST_F(ReplayE2ETest, ARecordOutlivesAProgramThatIsKilled) {
  ovtest::TempDir kept;
  std::string record = kept.file("crash.rec");
  {
    ovtest::GameProgram game;
    game.setEnvironment("ORVIK_RECORD", record);
    ASSERT_TRUE(game.start());
    pause(1);
    ASSERT_TRUE(game.key("space"));
    pause(1);
    ASSERT_TRUE(game.key("p"));
    ASSERT_TRUE(game.waitFor("Information | exp1.", 1, 10));
  }  // killed with SIGKILL

  std::vector<std::string> lines = ovtest::fileLines(record);
  ASSERT_GE(lines.size(), 3u);
  auto p_key = [](const std::string& line) {
    return line.size() > 2 && line.compare(line.size() - 2, 2, " P") == 0;
  };
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), p_key), lines.end()) << "P, pressed or seen held";
  replayProgram(record);
  EXPECT_EQ(log.count("Information | exp1."), 1);
  EXPECT_EQ(log.count("Information | exp2."), 0);
}

}  // namespace
