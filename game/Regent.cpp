/*
 * Picks the enemy's move from the opponent's flags and the turn count, then plays it, with
 * famineTurns carrying the famine from one play to the next.
 */
#include "Regent.h"

#include "Princess.h"
#include "Texts.h"

namespace {

const ov::Vector HOME(ENEMY_HOME.getX(), 11);

}  // namespace

Regent::Regent() : Enemy("Regent", texts::regent::CAPTION, ov::RED, 300, "regent", HOME) {}

Regent::~Regent() = default;

int Regent::chooseMove() {
  if (opponentHas(&Princess::holyLightUsed))
    return FATHOM_MY_POWER;
  if (turnCount % 3 == 0)
    return PERPETUAL_DAMAGE_EVERY_THIRD_TURN;
  if (opponentHas(&Princess::honorlessReady))
    return YIELD;
  if (opponentHas(&Princess::caliburnGuard))
    return FATHOM_MY_POWER;
  return PERPETUAL_DAMAGE;
}

int Regent::playMove(int move) {
  if (move == YIELD) {
    say(texts::regent::YIELD);
    deal(60);
  } else if (move == FATHOM_MY_POWER) {
    say(texts::regent::FATHOM_MY_POWER);
    deal(30);
    hitPoints += 40;
  } else {
    say(texts::regent::PERPETUAL_DAMAGE);
    // Set, not added, so a recast restarts the count; the first 20 falls in this same play, the
    // rest in the next two.
    famineTurns = 3;
  }
  if (famineTurns > 0) {
    say(texts::regent::FAMINE);
    deal(20);
    famineTurns--;
  }
  return 0;
}
