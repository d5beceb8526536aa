/*
 * The tests put a princess and a father against each other in a headless game and call her event
 * handler and moves directly, without playing turns. Each table case first sets hit points and
 * flags by hand, then compares both fighters afterwards, because a hit or a move can change either
 * side. Defeat and victory are recognised by the closing screens that exist in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/resources/Sprite.h>

#include "EventDamage.h"
#include "EventStartTurn.h"
#include "Father.h"
#include "GameFixture.h"
#include "Princess.h"

namespace {

class PrincessTest : public ovtest::GameTest {
 protected:
  void SetUp() override {
    // The headless game is started before the fighters are created. They are then linked both
    // ways, since thrown-back damage and attacks reach the other fighter through opponent.
    startHeadless();
    princess = new Princess;
    father = new Father;
    princess->opponent = father;
    father->opponent = princess;
  }

  void hit(int amount) {
    // The event lives on the stack and goes straight to the handler, so its effects are complete
    // when hit() returns. A result of 1 means the damage was handled.
    EventDamage damage(amount);
    EXPECT_EQ(princess->eventHandler(&damage), 1);
  }

  /// The labels of the closing screens' pictures, in creation order.
  static std::vector<std::string> closingScreens() {
    std::vector<std::string> labels;
    for (ov::Object* p_o : objectsOfType("GameOver")) {
      ov::Sprite* p_sprite = p_o->getAnimation().getSprite();
      // A screen without a sprite is listed as "(none)", so it still counts in the comparison
      // instead of crashing the test.
      labels.push_back(p_sprite ? p_sprite->getLabel() : "(none)");
    }
    return labels;
  }

  Princess* princess = nullptr;
  Father* father = nullptr;
};

struct HitCase {
  bool shield;
  bool guard;
  int amount;
  int princess_hp_after;
  int opponent_hp_after;
};

TEST_F(PrincessTest, ShieldHalvesAndThrowsBackAThirdGuardTakesATenth) {
  // Fractions are dropped. With the shield, a hit of 20 costs her 10 and the opponent 20 / 3 = 6,
  // leaving 70 and 114, while a hit of 1 costs neither anything. The guard turns 25 into 22.5,
  // taken as 22, which leaves 58. With both up the result equals the shield alone, so the
  // reductions do not add up.
  const HitCase cases[] = {
      {false, false, 20, 60, 120}, {true, false, 20, 70, 114}, {true, false, 1, 80, 120},
      {false, true, 25, 58, 120},  {false, true, 20, 62, 120}, {true, true, 20, 70, 114},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE("shield " + std::to_string(c.shield) + " guard " + std::to_string(c.guard) + " hit " +
                 std::to_string(c.amount));
    princess->hitPoints = 80;
    father->hitPoints = 120;
    princess->shieldUp = c.shield;
    princess->caliburnGuard = c.guard;
    princess->holyLightUsed = true;
    hit(c.amount);
    EXPECT_EQ(princess->hitPoints, c.princess_hp_after);
    EXPECT_EQ(father->hitPoints, c.opponent_hp_after);
    // A hit uses up the shield and clears holyLightUsed, but leaves the guard as it was, which is
    // why the flags are set anew for each case.
    EXPECT_FALSE(princess->shieldUp);
    EXPECT_EQ(princess->caliburnGuard, c.guard);
    EXPECT_FALSE(princess->holyLightUsed);
  }
  EXPECT_TRUE(closingScreens().empty());
}

TEST_F(PrincessTest, IgnoresEveryEventButDamage) {
  EventStartTurn start_turn;
  EXPECT_EQ(princess->eventHandler(&start_turn), 0);
  EXPECT_EQ(princess->hitPoints, 80);
}

TEST_F(PrincessTest, FallingRaisesTheDefeatAndAfterTheLastBattleTheVictory) {
  princess->hitPoints = 5;
  hit(5);
  EXPECT_EQ(princess->hitPoints, 0);
  EXPECT_EQ(closingScreens(), std::vector<std::string>{"gameover"});
  // Even a hit of 0 raises a screen, because her hit points are already 0. The screens stay in the
  // world, so the expected lists grow.
  hit(0);
  EXPECT_EQ(closingScreens(), (std::vector<std::string>{"gameover", "gameover"}))
      << "every hit while down raises one more";
  princess->hitPoints = 5;
  princess->victorious = true;
  hit(5);
  EXPECT_EQ(closingScreens(), (std::vector<std::string>{"gameover", "gameover", "victory"}));
}

struct MoveCase {
  std::vector<int> moves;
  bool true_ruler;
  int father_hp_after;
  int princess_hp_after;
  bool shield;
  bool honorless;
  bool guard;
  bool holy;
};

TEST_F(PrincessTest, MovesDealHealAndRaiseTheirFlags) {
  // Caliburn deals 30, and a waiting honorless and being true ruler each add 30 more. So {3, 1}
  // takes 5 + 60 from 120 and leaves 55, and as true ruler 5 + 90, leaving 25. A second caliburn
  // in a row ends with the guard down. Moves 0 and 7 heal 50 like holy light, and the true ruler
  // heals 90, beyond the starting 80.
  const MoveCase cases[] = {
      {{0}, false, 120, 130, false, false, false, true},
      {{7}, false, 120, 130, false, false, false, true},
      {{1}, false, 90, 80, false, false, true, false},
      {{1, 1}, false, 60, 80, false, false, false, false},
      {{2}, false, 120, 80, true, false, false, false},
      {{3}, false, 115, 80, false, true, false, false},
      {{3, 1}, false, 55, 80, false, false, true, false},
      {{3, 1, 1}, false, 25, 80, false, false, false, false},
      {{1}, true, 60, 80, false, false, true, false},
      {{3, 1}, true, 25, 80, true, false, true, false},
      {{2}, true, 105, 80, true, false, false, false},
      {{3}, true, 115, 80, true, true, false, false},
      {{4}, true, 120, 170, false, false, false, true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE("case of " + std::to_string(c.moves.size()) + " moves starting with " +
                 std::to_string(c.moves[0]) + (c.true_ruler ? ", true ruler" : ""));
    princess->hitPoints = 80;
    // Flags outlast a case: the guard left up by {1} would change how {1, 1} starts.
    princess->shieldUp = princess->honorlessReady = princess->caliburnGuard = false;
    princess->holyLightUsed = false;
    princess->trueRuler = c.true_ruler;
    father->hitPoints = 120;
    for (int move : c.moves)
      EXPECT_EQ(princess->performMove(move), 0);
    EXPECT_EQ(father->hitPoints, c.father_hp_after);
    EXPECT_EQ(princess->hitPoints, c.princess_hp_after);
    EXPECT_EQ(princess->shieldUp, c.shield);
    EXPECT_EQ(princess->honorlessReady, c.honorless);
    EXPECT_EQ(princess->caliburnGuard, c.guard);
    EXPECT_EQ(princess->holyLightUsed, c.holy);
  }
}

TEST_F(PrincessTest, EachMoveWritesItsLineFirst) {
  for (int move : {1, 2, 3, 4, 9})
    princess->performMove(move);
  std::vector<std::string> move_lines;
  // Other lines are filtered out, so the comparison covers the order and number of the move lines.
  // Move 9 is logged as move 4, the fallback for unknown numbers.
  for (const std::string& line : gameLines())
    if (line.find("moveset") != std::string::npos)
      move_lines.push_back(line);
  const std::vector<std::string> expected = {
      "Princess | moveset 1 (caliburn) selected.",   "Princess | moveset 2 (gilded shield) selected.",
      "Princess | moveset 3 (honorless) selected.",  "Princess | moveset 4 (holy light) selected.",
      "Princess | moveset 4 (holy light) selected.",
  };
  EXPECT_EQ(move_lines, expected);
}

}  // namespace
