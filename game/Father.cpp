/*
 * Alternates a halving hit on odd turns with 30 hit points of healing on even ones, until the
 * princess's Holy Light flag is up when it chooses.
 */
#include "Father.h"

#include "Princess.h"
#include "Texts.h"

Father::Father() : Enemy("Father", texts::father::CAPTION, ov::WHITE, 120, "father", ENEMY_HOME) {}

Father::~Father() = default;

int Father::chooseMove() {
  if (opponentHas(&Princess::holyLightUsed))
    return HAVE_I_FAILED_YOU;
  return turnCount % 2 != 0 ? WOE_IS_YOU : WOE_IS_ME;
}

int Father::playMove(int move) {
  if (move == WOE_IS_ME) {
    say(texts::father::WOE_IS_ME);
    say(texts::father::LIGHT_SHOWER);
    hitPoints += 30;
  } else if (move == WOE_IS_YOU) {
    say(texts::father::WOE_IS_YOU);
    say(texts::father::SLAY_THE_WEEDS);
    // Rounded down: 41 hit points give a hit of 20 and 1 gives 0, before her shield or guard
    // lowers it.
    if (opponentHitPoints() != 0)
      deal(opponentHitPoints() / 2);
  } else {
    say(texts::father::HAVE_I_FAILED_YOU);
    hitPoints = 1;
    if (opponent)
      opponent->restoreHitPoints();
  }
  return move;
}
