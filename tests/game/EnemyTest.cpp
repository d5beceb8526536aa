/*
 * Runs table-driven and step-by-step checks of five enemies against one princess in the headless
 * engine. The tests look in turn at the move an enemy chooses, at what a given move does to both
 * sides' hit points, and at whole turns started by an end-of-turn event, which count, choose, act
 * and log. Each case goes through meet(), which pairs a fresh enemy with the same princess and
 * puts her hit points and flags in a known state before anything is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Confidant.h"
#include "EventEnemyEndTurn.h"
#include "Father.h"
#include "GameFixture.h"
#include "Knight.h"
#include "Princess.h"
#include "Regent.h"
#include "Sister.h"

namespace {

// The tables fill this by position, so the order of the fields matters: {false, true, false,
// false} sets honorless alone, and {} leaves all four false.
struct Flags {
  bool shield = false;
  bool honorless = false;
  bool guard = false;
  bool holy = false;
};

Character* makeEnemy(const std::string& kind) {
  if (kind == "Knight")
    return new Knight;
  if (kind == "Confidant")
    return new Confidant;
  if (kind == "Father")
    return new Father;
  if (kind == "Sister")
    return new Sister;
  // Any name not matched above also ends here, so a kind must be spelled exactly or the case runs
  // against a regent.
  return new Regent;
}

/// The enemy's own field, whatever it is: the knight's follow-up, the sister's alternation
/// (0 or 1) and the regent's famine turns.
int& ownField(Character* p_enemy) {
  // One static stands in for enemies without an int field. It keeps what was last written, so
  // their rows carry 0 before and after.
  static int none = 0;
  if (auto* p_knight = dynamic_cast<Knight*>(p_enemy))
    return p_knight->followUp;
  if (auto* p_regent = dynamic_cast<Regent*>(p_enemy))
    return p_regent->famineTurns;
  return none;
}

/// The phase's hand-over of the turn to the enemy.
void endEnemyTurn(Character* p_enemy) {
  // The event lives on the stack, so the whole turn has to be played inside eventHandler(); the
  // callers check the results as soon as this returns.
  EventEnemyEndTurn event;
  p_enemy->eventHandler(&event);
}

class EnemyTest : public ovtest::GameTest {
 protected:
  void SetUp() override {
    startHeadless();
    princess = new Princess;
  }

  // Only the state set here is renewed. The princess is the same object in every row of a table,
  // so anything else a move changes on her, such as her position, carries over to the next row.
  Character* meet(const std::string& kind, const Flags& flags, int princess_hp) {
    Character* p_enemy = makeEnemy(kind);
    p_enemy->opponent = princess;
    princess->opponent = p_enemy;
    princess->hitPoints = princess_hp;
    princess->shieldUp = flags.shield;
    princess->honorlessReady = flags.honorless;
    princess->caliburnGuard = flags.guard;
    princess->holyLightUsed = flags.holy;
    return p_enemy;
  }

  Princess* princess = nullptr;
};

struct ChoiceCase {
  const char* enemy;
  int turn;  // turnCount at the moment of the choice
  int own;   // the enemy's own field before the choice; the sister's alternation as 0 or 1
  Flags flags;
  int princess_hp;
  int move;
  // chooseMove() may change the field as well as read it: the knight's follow-up goes from 1 to 0
  // when it is spent on move 4.
  int own_after;
};

TEST_F(EnemyTest, EachEnemyChoosesItsMoveByItsRules) {
  // Neighbouring rows pin down limits and precedence. The knight picks move 1 at 10 hit points but
  // move 0 at 9, and on turn 6 he picks move 5 and keeps his follow-up at 1, though the same flags
  // on turn 2 spend it on move 4.
  const ChoiceCase cases[] = {
      {"Knight", 1, 0, {}, 80, 1, 0},
      {"Knight", 1, 0, {false, true, false, false}, 80, 1, 1},
      {"Knight", 2, 1, {false, true, true, false}, 80, 4, 0},
      {"Knight", 3, 0, {false, false, true, false}, 80, 2, 0},
      {"Knight", 3, 0, {}, 10, 1, 0},
      {"Knight", 3, 0, {}, 9, 0, 0},
      {"Knight", 6, 1, {false, true, true, false}, 80, 5, 1},
      {"Confidant", 1, 0, {}, 80, 2, 0},
      {"Confidant", 2, 0, {}, 80, 1, 0},
      {"Confidant", 2, 0, {true, false, false, false}, 80, 3, 0},
      {"Father", 1, 0, {}, 80, 2, 0},
      {"Father", 4, 0, {}, 80, 1, 0},
      {"Father", 1, 0, {false, false, false, true}, 80, 3, 0},
      {"Sister", 1, 1, {}, 80, 1, 0},
      {"Sister", 2, 0, {}, 80, 2, 1},
      {"Sister", 2, 0, {true, false, false, false}, 80, 3, 0},
      {"Regent", 3, 0, {false, true, true, true}, 80, 3, 0},
      {"Regent", 3, 0, {false, true, true, false}, 80, 1, 0},
      {"Regent", 4, 0, {false, true, true, false}, 80, 2, 0},
      {"Regent", 4, 0, {false, false, true, false}, 80, 3, 0},
      {"Regent", 4, 0, {true, false, false, false}, 80, 0, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::string(c.enemy) + " turn " + std::to_string(c.turn) + " own " + std::to_string(c.own));
    Character* p_enemy = meet(c.enemy, c.flags, c.princess_hp);
    p_enemy->turnCount = c.turn;
    // The sister's alternation is a truth value that ownField() does not reach, so it is set and
    // read apart from the int fields.
    if (auto* p_sister = dynamic_cast<Sister*>(p_enemy))
      p_sister->alternate = c.own != 0;
    else
      ownField(p_enemy) = c.own;
    EXPECT_EQ(p_enemy->chooseMove(), c.move);
    if (auto* p_sister = dynamic_cast<Sister*>(p_enemy))
      EXPECT_EQ(p_sister->alternate ? 1 : 0, c.own_after);
    else
      EXPECT_EQ(ownField(p_enemy), c.own_after);
  }
}

struct MoveCase {
  const char* enemy;
  int move;
  int turn;
  Flags flags;
  int princess_hp;
  int princess_hp_after;
  int enemy_hp_after;
};

TEST_F(EnemyTest, EachMoveHitsHealsOrGivesUpAsItSays) {
  // The rows fix the arithmetic: the knight's move 5 takes 7 per turn counted (80 - 42 = 38 on
  // turn 6, 80 - 49 = 31 on turn 7). The father's move 2 halves 80 to 40 but leaves 1 and 0 as
  // they are, and his move 3 sets her to 80 from above or below.
  const MoveCase cases[] = {
      {"Knight", 1, 1, {}, 80, 60, 80},
      {"Knight", 2, 1, {}, 80, 80, 100},
      {"Knight", 4, 2, {}, 80, 60, 80},
      {"Knight", 5, 6, {}, 80, 38, 80},
      {"Knight", 5, 7, {}, 80, 31, 80},
      {"Knight", 0, 3, {}, 9, 0, 80},
      {"Confidant", 2, 1, {}, 80, 60, 80},
      {"Confidant", 1, 2, {}, 80, 70, 80},
      {"Confidant", 3, 2, {true, false, false, false}, 80, 80, 1},
      {"Father", 1, 2, {}, 80, 80, 150},
      {"Father", 2, 1, {}, 80, 40, 120},
      {"Father", 2, 1, {}, 1, 1, 120},
      {"Father", 2, 1, {}, 0, 0, 120},
      {"Father", 3, 1, {false, false, false, true}, 130, 80, 1},
      {"Father", 3, 1, {false, false, false, true}, 20, 80, 1},
      {"Sister", 1, 1, {}, 80, 80, 80},
      {"Sister", 2, 2, {}, 80, 24, 80},
      {"Sister", 3, 1, {true, false, false, false}, 80, 70, 74},
      {"Regent", 2, 1, {}, 80, 20, 300},
      {"Regent", 3, 1, {}, 80, 50, 340},
      {"Regent", 0, 1, {}, 80, 60, 300},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.enemy) + " move " + std::to_string(c.move));
    Character* p_enemy = meet(c.enemy, c.flags, c.princess_hp);
    p_enemy->turnCount = c.turn;
    // The row dictates the move, so it can be tried on a turn when the enemy would choose another,
    // like the regent's move 2 on turn 1.
    p_enemy->setMove(c.move);
    p_enemy->performMove(c.move);
    EXPECT_EQ(princess->hitPoints, c.princess_hp_after);
    EXPECT_EQ(p_enemy->hitPoints, c.enemy_hp_after);
  }
}

TEST_F(EnemyTest, FatherGivingUpRestoresThePrincessWithoutHittingHer) {
  // The holy light makes him give up, while the raised shield is there to show that it costs him
  // nothing; the sister's move 3 against a shield takes her from 80 to 74.
  Character* p_father = meet("Father", {true, false, false, true}, 130);
  endEnemyTurn(p_father);
  EXPECT_EQ(princess->hitPoints, 80);
  EXPECT_EQ(p_father->hitPoints, 1) << "nothing came back from her shield";
  EXPECT_TRUE(princess->shieldUp);
  EXPECT_TRUE(princess->holyLightUsed);
  EXPECT_EQ(princess->getPosition(), ov::Vector(20, 16)) << "no hit threw her back";
}

TEST_F(EnemyTest, RegentFamineStrikesThreeTurnsFromItsCasting) {
  Regent* p_regent = static_cast<Regent*>(meet("Regent", {}, 200));
  const int expected_hp[] = {180, 160, 140};
  for (int turn = 1; turn <= 3; turn++) {
    endEnemyTurn(p_regent);
    EXPECT_EQ(princess->hitPoints, expected_hp[turn - 1]) << "turn " << turn;
    // The casting turn is itself the first of the three, which leaves 2. Repeated casts neither
    // add up nor strike twice, so she loses 20 a turn.
    EXPECT_EQ(p_regent->famineTurns, 2) << "a new cast resets the count every turn";
  }
  // With a new cast every turn the count would not run out, so it is put on its last turn by hand,
  // and the holy light turns the regent to another move.
  p_regent->famineTurns = 1;
  princess->holyLightUsed = true;
  endEnemyTurn(p_regent);
  // The hit takes 30 and the last famine strike 20, leaving 90; the same move heals the regent
  // from 300 to 340.
  EXPECT_EQ(princess->hitPoints, 140 - 30 - 20);
  EXPECT_EQ(p_regent->hitPoints, 340);
  EXPECT_EQ(p_regent->famineTurns, 0);
  princess->honorlessReady = true;
  endEnemyTurn(p_regent);
  // The 60 equals the regent's move 2 in the table of moves; a leftover famine strike would leave
  // 10 instead of 30.
  EXPECT_EQ(princess->hitPoints, 90 - 60) << "no famine left: the hit alone";
}

TEST_F(EnemyTest, EachEnemyCountsItsTurnsAndLogsThemUnderItsOwnName) {
  const char* const kinds[] = {"Knight", "Confidant", "Father", "Sister", "Regent"};
  for (const char* kind : kinds) {
    Character* p_enemy = meet(kind, {}, 80);
    EXPECT_EQ(p_enemy->turnCount, 0);
    endEnemyTurn(p_enemy);
    endEnemyTurn(p_enemy);
    // The count goes up before the move is chosen and logged, so the first turn is logged as 1,
    // not 0.
    EXPECT_EQ(p_enemy->turnCount, 2);
    EXPECT_EQ(p_enemy->getType(), "Character");
  }
  std::vector<std::string> turn_lines;
  // The filter would also catch the princess's own "moveset" lines, so she must play no move in
  // this test. Comparing the whole list then checks the order and rules out extra turns.
  for (const std::string& line : gameLines())
    if (line.find("EnemyTurn") != std::string::npos || line.find("| move") != std::string::npos)
      turn_lines.push_back(line);
  const std::vector<std::string> expected = {
      "Knight | EnemyTurn 1.",    "Knight | move 1.",    "Knight | EnemyTurn 2.",    "Knight | move 1.",
      "Confidant | EnemyTurn 1.", "Confidant | move 2.", "Confidant | EnemyTurn 2.", "Confidant | move 1.",
      "Father | EnemyTurn 1.",    "Father | move 2.",    "Father | EnemyTurn 2.",    "Father | move 1.",
      "Sister | EnemyTurn 1.",    "Sister | move 1.",    "Sister | EnemyTurn 2.",    "Sister | move 2.",
      "Regent | EnemyTurn 1.",    "Regent | move 0.",    "Regent | EnemyTurn 2.",    "Regent | move 0.",
  };
  EXPECT_EQ(turn_lines, expected);
}

}  // namespace
