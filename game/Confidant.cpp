/*
 * Plays one move per enemy turn; the turn count is raised before the choice, so the first turn is
 * odd and plays BEAUTIFUL_SHIELD.
 */
#include "Confidant.h"

#include "Princess.h"
#include "Texts.h"

Confidant::Confidant()
    : Enemy("Confidant", texts::confidant::CAPTION, ov::BLUE, STARTING_HIT_POINTS, "confidant", ENEMY_HOME) {}

Confidant::~Confidant() = default;

int Confidant::chooseMove() {
  if (opponentHas(&Princess::shieldUp))
    return NO_LONGER_NEEDED;
  return turnCount % 2 != 0 ? BEAUTIFUL_SHIELD : BETRAYED;
}

int Confidant::playMove(int move) {
  if (move == BEAUTIFUL_SHIELD) {
    say(texts::confidant::BEAUTIFUL_SHIELD);
    deal(20);
  } else if (move == NO_LONGER_NEEDED) {
    say(texts::confidant::NO_LONGER_NEED_ME);
    say(texts::confidant::FOR_THE_BEST);
    // No hit is dealt in this branch, so the princess's shield stays up and the same move is
    // chosen again next turn.
    hitPoints = 1;
  } else {
    say(texts::confidant::BETRAYED);
    deal(10);
  }
  return move;
}
