/*
 * Plays the title, the information pages, announcements, the battle-won screen and the closing
 * screens without a window, and judges them by the objects in the world, their sprites and the
 * game's log lines. Each test starts the engine before it makes a screen. Keys then go in through
 * press(), time passes by frame() or a world update, and the lengths of waits come back from
 * takeSleeps(). Object counts cover the whole world, so a test must account for everything it has
 * made.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <orvik/resources/Sprite.h>

#include "Announcement.h"
#include "BattleComplete.h"
#include "GameFixture.h"
#include "GameOver.h"
#include "GameStart.h"
#include "Information.h"
#include "Knight.h"

namespace {

using ov::KeyboardAction;
using ov::KeyboardKey;

class ScreensTest : public ovtest::GameTest {
 protected:
  /// How many information pages are shown and how many are hidden.
  static std::pair<int, int> pages() {
    std::pair<int, int> shown_hidden(0, 0);
    for (ov::Object* p_page : objectsOfType("Information"))
      (p_page->isActive() ? shown_hidden.first : shown_hidden.second)++;
    return shown_hidden;
  }

  static std::string spriteOf(ov::Object* p_o) {
    ov::Sprite* p_sprite = p_o->getAnimation().getSprite();
    return p_sprite ? p_sprite->getLabel() : "(none)";
  }
};

TEST_F(ScreensTest, TitleAndPagesLeadIntoTheBattleByTheirKeys) {
  startHeadless();
  GameStart* p_title = new GameStart;
  EXPECT_EQ(spriteOf(p_title), "gamestart");
  press(KeyboardKey::C);
  EXPECT_EQ(pages(), std::make_pair(0, 0));
  press(KeyboardKey::P);
  EXPECT_FALSE(p_title->isActive());
  EXPECT_EQ(pages(), std::make_pair(1, 0));
  // The release comes first, so the next P is a fresh press made on page 1 and not the one that
  // left the title.
  press(KeyboardKey::P, KeyboardAction::KEY_RELEASED);
  press(KeyboardKey::P);
  EXPECT_EQ(pages(), std::make_pair(1, 0)) << "P does nothing on page 1";
  press(KeyboardKey::C, KeyboardAction::KEY_DOWN);
  EXPECT_EQ(pages(), std::make_pair(1, 1)) << "any action of the key counts";
  press(KeyboardKey::C);
  EXPECT_EQ(pages(), std::make_pair(1, 1)) << "C does nothing on page 2";
  EXPECT_EQ(phase(), nullptr);
  press(KeyboardKey::P);
  EXPECT_EQ(pages(), std::make_pair(0, 2));
  ASSERT_NE(phase(), nullptr);
  EXPECT_EQ(objectsOfType("MenuButton").size(), 6u);
  EXPECT_EQ(gameLines()[0], "Information | exp1.");
  EXPECT_EQ(gameLines()[1], "Information | exp2.");
  EXPECT_FALSE(ov::GameManager::getInstance().getGameOver());
}

TEST_F(ScreensTest, QuitFromTheTitleOrEitherPage) {
  startHeadless();
  new GameStart;
  press(KeyboardKey::Q, KeyboardAction::KEY_RELEASED);
  EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
  // The title's Q has set the flag; cleared here, it can only be true again through the Q pressed
  // on page 2.
  ov::GameManager::getInstance().setGameOver(false);
  press(KeyboardKey::P);
  press(KeyboardKey::C);
  press(KeyboardKey::Q);
  EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
}

TEST_F(ScreensTest, PagePicturesByNumber) {
  startHeadless();
  const int pages[] = {1, 2, 3};
  const char* const sprites[] = {"exp1", "exp2", "exp1"};
  // 3 has no picture of its own: it takes page 1's, and its log line adds (default).
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(spriteOf(new Information(pages[i])), sprites[i]);
  EXPECT_EQ(gameLines(), (std::vector<std::string>{"Information | exp1.", "Information | exp2.",
                                                   "Information | exp1 (default)."}));
}

TEST_F(ScreensTest, WithoutItsPicturesTheTitleStillAnswersItsKeys) {
  // startEngine() alone leaves the title without a sprite, where startHeadless() gives it
  // gamestart.
  ASSERT_EQ(startEngine(), 0);
  GameStart* p_title = new GameStart;
  EXPECT_EQ(spriteOf(p_title), "(none)");
  press(KeyboardKey::P);
  EXPECT_FALSE(p_title->isActive());
  EXPECT_EQ(pages(), std::make_pair(1, 0));
}

TEST_F(ScreensTest, AnnouncementsHoldTheProgramAndLeaveTheWorldBeforeReturning) {
  startHeadless();
  Announcement::show("Rain of arrows", ov::CYAN, 1.8f, false);
  Announcement::show("New Battle!!!", ov::GREEN, 3, true);
  EXPECT_EQ(takeSleeps(), (std::vector<int>{1800, 3000}));
  EXPECT_EQ(ov::WorldManager::getInstance().getAllObjects(true).getCount(), 0);
  // The second run, with true as its last argument, has a third setLocation() line, at 40, 12.
  EXPECT_EQ(gameLines(), (std::vector<std::string>{
                             "MenuSelect | setLocation() x = 0.0, y = 0.0.",
                             "MenuSelect | setLocation() x = 36.0, y = 7.2.",
                             "MenuSelect | draw() failure.",
                             "MenuSelect | setLocation() x = 0.0, y = 0.0.",
                             "MenuSelect | setLocation() x = 36.0, y = 7.2.",
                             "MenuSelect | setLocation() x = 40.0, y = 12.0.",
                             "MenuSelect | draw() failure.",
                         }))
      << "without a window neither line can be drawn";
}

TEST_F(ScreensTest, BattleWonScreenHidesTheBattleForThreeSeconds) {
  startHeadless();
  Knight* p_knight = new Knight;
  new BattleComplete;
  // The wait has already been asked for when the constructor returns, and the knight must be
  // active again by then.
  EXPECT_EQ(takeSleeps(), std::vector<int>{3000});
  EXPECT_TRUE(p_knight->isActive());
  std::vector<ov::Object*> screens = objectsOfType("BattleComplete");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_FALSE(screens[0]->isActive());
  // The spent screen is inactive but stays in the world until this update removes it; the knight,
  // listed as Character, remains.
  ov::WorldManager::getInstance().update();
  EXPECT_TRUE(objectsOfType("BattleComplete").empty());
  EXPECT_EQ(objectsOfType("Character").size(), 1u);
}

TEST_F(ScreensTest, ClosingScreenWithoutPictureClearsTheWorldInTheFirstFrame) {
  ASSERT_EQ(startEngine(), 0);
  GameStart* p_title = new GameStart;
  // Hidden by hand, so that finding it active at the end shows that a closing screen brought it
  // back.
  p_title->setActive(false);
  new Knight;
  new GameOver(false);
  new GameOver(true);
  frame();
  ASSERT_EQ(ov::WorldManager::getInstance().getAllObjects(true).getCount(), 1);
  EXPECT_TRUE(p_title->isActive());
}

TEST_F(ScreensTest, FirstClosingScreenToExpireTakesTheOthersWithIt) {
  startHeadless();
  new GameStart;
  new GameOver(false);
  int steps = 0;
  for (; steps < 100; steps++)
    frame();
  // Made 100 frames after the first, it is only 50 frames old when the first ends at 150, so it
  // cannot have expired by itself.
  new GameOver(false);
  // Stops as soon as the count is no longer 2; the check for an empty list below then tells both
  // gone from one gone.
  while (objectsOfType("GameOver").size() == 2)
    frame(), steps++;
  EXPECT_EQ(steps, 10 * 15) << "the defeat picture's ten frames at a slowdown of 15";
  EXPECT_TRUE(objectsOfType("GameOver").empty());
  EXPECT_EQ(ov::WorldManager::getInstance().getAllObjects(true).getCount(), 1);
}

}  // namespace
