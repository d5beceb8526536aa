// labels: window input e2e
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "support/GameProgram.h"
#include "support/LogFile.h"
#include "support/Wave.h"

namespace {

using ovtest::GameProgram;

// Takes fractions of a second, such as 0.5, because the duration is counted in doubles.
void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// Pixels of about this colour in the right half of the window, where the enemy stands.
int enemySidePixels(const sf::Image& image, sf::Color color) {
  // Each matching pixel adds 1. All three channels must differ by less than 40 and alpha is
  // ignored: for blue (0, 0, 255), a pixel of (39, 39, 216) counts and (40, 0, 255) does not.
  int found = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = image.getSize().x / 2; x < image.getSize().x; x++) {
      sf::Color pixel = image.getPixel(x, y);
      found += std::abs(pixel.r - color.r) < 40 && std::abs(pixel.g - color.g) < 40 &&
               std::abs(pixel.b - color.b) < 40;
    }
  return found;
}

// Plays three turns against the real program, with moves 3, 1 and 1, and then checks the picture,
// the log, the exit and the sound. The waits between turns keep a click from arriving while the
// previous turn is still running.
TEST(PlayE2ETest, FromTheTitleThroughTheKnightsFallToTheConfidant) {
  GameProgram game;
  ASSERT_TRUE(game.start());
  ASSERT_TRUE(game.enterBattle());
  pause(0.5);
  ASSERT_TRUE(game.clickMove(3));
  // Had this click played a turn, the exact story compared below would hold an extra one.
  ASSERT_TRUE(game.clickCell(40, 3.55f)) << "the blank half row above End Turn does nothing";
  ASSERT_TRUE(game.clickCell(43.5f, 4.5f)) << "the lower half of its last letter plays the turn";
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 1));
  ASSERT_TRUE(game.clickMove(1));
  ASSERT_TRUE(game.clickEndTurn());
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 2));
  // No move is clicked this time: the choice of move 1 carries over from the second turn, as the
  // story's last caliburn line shows.
  ASSERT_TRUE(game.clickEndTurn());
  // The third turn is awaited by the next enemy's spawn, because the knight falls in it and no
  // third "end turn" line is written.
  ASSERT_TRUE(game.waitFor("Phase | 1 enemy spawn.", 1));
  ASSERT_TRUE(game.waitFor("MenuSelect | setLocation() x = 40.0, y = 12.0.", 1)) << "New Battle!!!";
  pause(4);

  sf::Image battle = game.screenshot();
  // Blue and cyan differ by 255 in green, so with a tolerance of 40 no pixel can count for both
  // figures.
  EXPECT_GT(enemySidePixels(battle, sf::Color::Blue), 200) << "the confidant stands there";
  EXPECT_EQ(enemySidePixels(battle, sf::Color::Cyan), 0) << "the knight is gone";

  // The knight's moves 1 and 4 are part of the exact list, so the game must choose the same ones
  // on each run.
  const std::vector<std::string> expected = {
      "Information | exp1.",
      "Information | exp2.",
      "Phase | 0 enemy spawn.",
      "Phase | phase Start Sevra's Battles created.",
      "Phase | 3, Sevra's move after loosing.",
      "Princess | moveset 3 (honorless) selected.",
      "Knight | EnemyTurn 1.",
      "Knight | move 1.",
      "Phase | end turn.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
      "Knight | EnemyTurn 2.",
      "Knight | move 4.",
      "Phase | end turn.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
      "Phase | 1 enemy spawn.",
  };
  EXPECT_EQ(ovtest::storyLines(game.messages()), expected);

  ASSERT_TRUE(game.requestClose());
  EXPECT_EQ(game.exitCode(15), 0);
  // The log is read again after the exit, since the engine's closing line is written last. The
  // check for an empty list protects the call to back().
  std::vector<std::string> messages = game.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  std::vector<float> samples = game.sound();
  EXPECT_TRUE(ovtest::anyAudible(samples, 0, samples.size())) << "music, hits and fanfare";
}

TEST(PlayE2ETest, QOnTheTitleQuits) {
  GameProgram game;
  ASSERT_TRUE(game.start());
  pause(1);
  ASSERT_TRUE(game.key("space"));
  pause(1);
  ASSERT_TRUE(game.key("q"));
  EXPECT_EQ(game.exitCode(15), 0);
  EXPECT_EQ(game.messages().back(), "** Game engine stopped **");
  // An empty story shows that the key quit from the title without starting a battle.
  EXPECT_TRUE(ovtest::storyLines(game.messages()).empty());
  EXPECT_EQ(game.count("Pause::Pause(): Pause enabled.  Press any other key to resume."), 1);
}

TEST(PlayE2ETest, ClosingTheWindowQuitsAnywhere) {
  // The cases close the window during the splash, on the title after space, and after further
  // keys. Their sizes 0, 1, 3 and 2 tell them apart in the trace.
  const std::vector<std::string> keys_before_closing[] = {
      {}, {"space"}, {"space", "p", "c"}, {"space", "F10"}};
  for (const std::vector<std::string>& keys : keys_before_closing) {
    SCOPED_TRACE("after " + std::to_string(keys.size()) + " keys");
    // Each case needs its own program, as the one before has exited. A failed ASSERT leaves the
    // whole test, so later cases then do not run.
    GameProgram game;
    ASSERT_TRUE(game.start());
    for (const std::string& key : keys) {
      pause(1);
      ASSERT_TRUE(game.key(key));
    }
    pause(0.5);
    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.exitCode(15), 0);
    std::vector<std::string> messages = game.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "** Game engine stopped **");
    EXPECT_EQ(game.count("Phase | 0 enemy spawn."), 0);
    if (keys.empty()) {
      EXPECT_EQ(game.count("RM::loadSprite(): Loading sprite 'sprites/gamestart-spr.txt'."), 0)
          << "closed during the splash, the game does not even load its pictures";
    }
  }
}

}  // namespace
