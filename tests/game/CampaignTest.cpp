// labels: window
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sprite.h>

#include "GameFixture.h"
#include "GameStart.h"
#include "Princess.h"

namespace {

// Plays scripted campaigns in a window by clicking fixed button positions, and compares hit
// points, log lines and the time the program was held after each turn. A script row gives the move
// to click and the state expected afterwards. A turn runs to its end inside the End Turn click, so
// its results can be checked as soon as playTurn returns, and frames are needed only to let a
// closing screen run out. Other tests cover defeat, a closing screen expiring during a turn, and a
// turn ended without a choice.
const int FALLS = -1;

struct Place {
  float x;
  float y;
};

// The middles of the buttons' labels on the game's 80 x 24 view.
const Place MOVE_BUTTONS[] = {{8, 2.9f}, {24, 2.9f}, {8, 5.3f}, {24, 5.3f}};
const Place END_TURN = {40, 4.1f};

// Indexed by move number less one, in the same order as MOVE_BUTTONS.
const char* const MOVE_NAMES[] = {"caliburn", "gilded shield", "honorless", "holy light"};

/// One turn of a scripted campaign: the move clicked, the enemy's answer (or its fall), the
/// hit points afterwards (those of the next enemy after a fall) and how long each announcement,
/// screen and pause held the program, in milliseconds.
struct Turn {
  // Counts from 1 to 4, as the game's log does.
  int move;
  const char* enemy;
  // Goes into the expected log line while the enemy still stands; rows where it falls hold 0 and
  // use it just in the trace text.
  int enemy_turn;
  // FALLS is negative because 0 is a real move, as in the regent's second turn.
  int enemy_move;
  int princess_hp;
  int enemy_hp;
  std::vector<int> holds;
};

// The holds of a turn in which the enemy falls and the next one enters. The sister's fall has the
// same five followed by four more of 3000.
const std::vector<int> KNOCKED_OUT = {1800, 500, 3000, 2000, 3000};

class CampaignTest : public ovtest::GameTest {
 protected:
  void SetUp() override {
    startWindowed();
    // The title stays in the world for the whole test, asleep while a campaign plays and awake
    // again afterwards.
    title = new GameStart;
  }

  static void click(Place place) { clickAt(place.x, place.y); }

  void playTurn(int move) {
    // The move must lie between 1 and 4; other values would read outside the array.
    click(MOVE_BUTTONS[move - 1]);
    click(END_TURN);
  }

  /// The game's lines without the menus' placement lines.
  std::vector<std::string> storyLines() const {
    std::vector<std::string> lines;
    // rfind with position 0 tests for a prefix, so lines such as "MenuSelect | setLocation() ..."
    // are left out here and counted through logCount instead.
    for (const std::string& line : gameLines())
      if (line.rfind("Menu", 0) != 0)
        lines.push_back(line);
    return lines;
  }

  int logCount(const std::string& line) const { return log.count(line); }

  /// Frames until the closing screen has gone; how many it took.
  static int framesUntilClosingScreenGoes() {
    int frames = 0;
    // The limit turns a screen that never leaves into a wrong count instead of an endless loop.
    while (!objectsOfType("GameOver").empty() && frames < 1000) {
      frame();
      frames++;
    }
    return frames;
  }

  static int stepsOfAnimation(const std::string& label) {
    ov::Sprite* p_sprite = ov::ResourceManager::getInstance().getSprite(label);
    // An animation lasts its frame count times its slowdown: 10 frames at slowdown 3 take 30
    // steps. The -1 for a missing sprite can match no count of frames.
    return p_sprite ? p_sprite->getFrameCount() * p_sprite->getSlowdown() : -1;
  }

  /// Only the title screen is left, awake.
  static void expectBackOnTheTitle() {
    ov::ObjectList all = ov::WorldManager::getInstance().getAllObjects(true);
    // Checked first so that the iterator below has an object to return.
    ASSERT_EQ(all.getCount(), 1);
    ov::ObjectListIterator it(&all);
    EXPECT_EQ(it.currentObject()->getType(), "GameStart");
    EXPECT_TRUE(it.currentObject()->isActive());
  }

  GameStart* title = nullptr;
};

TEST_F(CampaignTest, WinsAllFiveBattlesThenStartsAgainFromTheTitle) {
  const std::vector<Turn> script = {
      {3, "Knight", 1, 1, 60, 75, {1800, 1800}},
      {1, "Knight", 2, 4, 47, 15, {1800, 1800}},
      {1, "Knight", 0, FALLS, 47, 80, KNOCKED_OUT},
      {2, "Confidant", 1, 3, 47, 1, {1800, 1800, 1800}},
      {3, "Confidant", 0, FALLS, 47, 120, KNOCKED_OUT},
      {4, "Father", 1, 3, 80, 1, {1800, 1800}},
      {1, "Father", 0, FALLS, 80, 80, KNOCKED_OUT},
      {1, "Sister", 1, 3, 70, 44, {1800, 1800}},
      {3, "Sister", 2, 1, 70, 39, {1800, 1800, 1800, 1800}},
      {1, "Sister", 0, FALLS, 80, 300, {1800, 500, 3000, 2000, 3000, 3000, 3000, 3000, 3000}},
      {3, "Regent", 1, 2, 50, 275, {1800, 1800, 1800}},
      {1, "Regent", 2, 0, 30, 185, {1800, 1800, 1800, 1800, 1800}},
      {1, "Regent", 3, 1, 12, 125, {1800, 1800, 1800, 1800, 1800}},
      {4, "Regent", 4, 3, 57, 165, {1800, 1800, 1800, 1800}},
      {1, "Regent", 5, 0, 37, 105, {1800, 1800, 1800, 1800, 1800}},
      {1, "Regent", 6, 1, 19, 45, {1800, 1800, 1800, 1800, 1800}},
  };
  enterBattle();
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  // Takes the hold from entering the battle, so that the first turn is compared with its own holds
  // alone.
  EXPECT_EQ(takeSleeps(), std::vector<int>{2000});
  Princess* p_princess = p_phase->getPrincess();
  // Grows with the script and is compared with the log in one go after the last battle, which
  // checks the order of the lines across turns too.
  std::vector<std::string> expected = {"Information | exp1.", "Information | exp2.", "Phase | 0 enemy spawn.",
                                       "Phase | phase Start Sevra's Battles created."};
  int battle = 0;
  for (const Turn& turn : script) {
    SCOPED_TRACE(std::string(turn.enemy) + " turn " + std::to_string(turn.enemy_turn) + ", move " +
                 std::to_string(turn.move));
    playTurn(turn.move);
    expected.push_back("Phase | " + std::to_string(turn.move) + ", Sevra's move after loosing.");
    expected.push_back("Princess | moveset " + std::to_string(turn.move) + " (" + MOVE_NAMES[turn.move - 1] +
                       ") selected.");
    // A fallen enemy gives no answer and the log has no "end turn" line. The battle number is
    // raised before use, so the knight's fall expects "1 enemy spawn.", after the 0 logged at the
    // start.
    if (turn.enemy_move == FALLS) {
      expected.push_back("Phase | " + std::to_string(++battle) + " enemy spawn.");
    } else {
      expected.push_back(std::string(turn.enemy) + " | EnemyTurn " + std::to_string(turn.enemy_turn) + ".");
      expected.push_back(std::string(turn.enemy) + " | move " + std::to_string(turn.enemy_move) + ".");
      expected.push_back("Phase | end turn.");
    }
    EXPECT_EQ(p_princess->hitPoints, turn.princess_hp);
    // After a fall this is already the next enemy: when the knight falls, the row expects 80, the
    // confidant's full hit points.
    ASSERT_NE(p_phase->getEnemy(), nullptr);
    EXPECT_EQ(p_phase->getEnemy()->hitPoints, turn.enemy_hp);
    EXPECT_EQ(takeSleeps(), turn.holds);
  }
  EXPECT_TRUE(p_princess->trueRuler);
  EXPECT_FALSE(p_princess->victorious);
  EXPECT_TRUE(objectsOfType("GameOver").empty());

  // The regent has 45 hit points left, and caliburn took 60 in the turn before (105 to 45), so
  // this blow ends the campaign.
  playTurn(1);
  expected.push_back("Phase | 1, Sevra's move after loosing.");
  expected.push_back("Princess | moveset 1 (caliburn) selected.");
  expected.push_back("Phase | 5 enemy spawn.");
  EXPECT_EQ(takeSleeps(), (std::vector<int>{1800, 1800, 1800, 500}));
  EXPECT_EQ(p_phase->getBattleIndex(), 5);
  EXPECT_TRUE(p_princess->victorious);
  EXPECT_EQ(p_princess->hitPoints, 0) << "the phase hits her with all she has left";
  std::vector<ov::Object*> closing = objectsOfType("GameOver");
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0]->getAnimation().getSprite()->getLabel(), "victory");
  EXPECT_EQ(storyLines(), expected);
  EXPECT_EQ(logCount("MenuSelect | setLocation() x = 40.0, y = 12.0."), 8)
      << "four times New Battle!!! and the four lines before the regent, alone on the screen";

  // Behind the victory screen the battle objects still work, with nobody left to fight.
  playTurn(4);
  EXPECT_EQ(p_phase->getBattleIndex(), 6);
  EXPECT_EQ(p_phase->getEnemy(), nullptr);
  EXPECT_EQ(p_princess->opponent, nullptr);
  EXPECT_TRUE(log.contains("Phase | 6 enemy spawn."));
  playTurn(1);
  EXPECT_EQ(p_phase->getBattleIndex(), 6);
  // The holds were not taken between the last two turns, so the list covers both.
  EXPECT_EQ(takeSleeps(), (std::vector<int>{1800, 1800, 500, 1800, 1800, 1800}));

  // The full length is expected because the turns played behind the screen used up none of its
  // steps.
  EXPECT_EQ(framesUntilClosingScreenGoes(), stepsOfAnimation("victory"));
  expectBackOnTheTitle();
  enterBattle();
  Phase* p_second = phase();
  ASSERT_NE(p_second, nullptr);
  EXPECT_EQ(p_second->getPrincess()->hitPoints, 80);
  EXPECT_FALSE(p_second->getPrincess()->trueRuler);
  ASSERT_NE(p_second->getEnemy(), nullptr);
  EXPECT_EQ(p_second->getEnemy()->hitPoints, 80);
  EXPECT_EQ(logCount("Phase | phase Start Sevra's Battles created."), 2);
  // Repeats the first row of the script: from 80 each, the knight drops to 75 and the princess to
  // 60, so nothing carries over from the first campaign.
  playTurn(3);
  EXPECT_EQ(p_second->getEnemy()->hitPoints, 75);
  EXPECT_EQ(p_second->getPrincess()->hitPoints, 60);
}

TEST_F(CampaignTest, DefeatReturnsToTheTitle) {
  enterBattle();
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  // The knight's first answer to this move takes 20, as in the script where she goes from 80 to
  // 60, so she lands exactly on 0.
  p_phase->getPrincess()->hitPoints = 20;
  playTurn(3);
  EXPECT_EQ(p_phase->getPrincess()->hitPoints, 0);
  std::vector<ov::Object*> closing = objectsOfType("GameOver");
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0]->getAnimation().getSprite()->getLabel(), "gameover");
  EXPECT_FALSE(title->isActive());
  EXPECT_EQ(framesUntilClosingScreenGoes(), stepsOfAnimation("gameover"));
  expectBackOnTheTitle();
}

// A whole turn runs inside the click. A closing screen whose time ran out at the step event
// of that very frame must not take the campaign away while the turn still plays in it.
TEST_F(CampaignTest, ClosingScreenExpiringInTheFrameOfAnEndTurnClickWaitsForTheTurn) {
  enterBattle();
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  p_phase->getPrincess()->hitPoints = 20;
  playTurn(3);
  ASSERT_EQ(objectsOfType("GameOver").size(), 1u);
  // Counting from 1 runs one frame fewer than the animation has steps, which leaves the screen a
  // single step from its end.
  for (int i = 1; i < stepsOfAnimation("gameover"); i++)
    frame();
  ASSERT_EQ(objectsOfType("GameOver").size(), 1u);

  // Sends that last step by hand, without the world update that would end the frame, so the click
  // below comes between the two.
  ov::EventStep step;
  ov::GameManager::getInstance().onEvent(&step);
  click(END_TURN);
  // One line is from the turn that felled her, the other from the turn just played behind the
  // screen.
  EXPECT_EQ(log.count("Phase | end turn."), 2);
  EXPECT_EQ(log.count("Knight | EnemyTurn 2."), 1);
  EXPECT_EQ(objectsOfType("Phase").size(), 1u);
  EXPECT_EQ(objectsOfType("Character").size(), 2u);
  EXPECT_EQ(objectsOfType("MenuButton").size(), 6u);
  EXPECT_FALSE(title->isActive());

  // The campaign's objects go at this update, once the turn is over.
  ov::WorldManager::getInstance().update();
  expectBackOnTheTitle();
}

TEST_F(CampaignTest, EndingTheFirstTurnWithoutChoosingPlaysHolyLight) {
  enterBattle();
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  click(END_TURN);
  EXPECT_TRUE(log.contains("Princess | moveset 4 (holy light) selected."));
  // Holy light lifts her from 80 to 130 before the knight's answer takes 20.
  EXPECT_EQ(p_phase->getPrincess()->hitPoints, 130 - 20);
  click(MOVE_BUTTONS[2]);
  click(MOVE_BUTTONS[0]);
  // This spot lies between the middles of the first two buttons, and caliburn is expected to stay
  // the choice.
  click({13, 2.9f});
  click(END_TURN);
  // No move is clicked before this second turn, so it plays the earlier choice again.
  click(END_TURN);
  EXPECT_EQ(log.count("Princess | moveset 1 (caliburn) selected."), 2)
      << "the last move pressed counts, and stays chosen";
  EXPECT_EQ(log.count("Princess | moveset 3 (honorless) selected."), 0);
}

}  // namespace
