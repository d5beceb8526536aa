#include "Confidant.h"

#include "Princess.h"

Confidant::Confidant()
    : Enemy("Confidant", "Beguile Confidant", ov::BLUE, STARTING_HIT_POINTS, "confidant",
            ENEMY_HOME) {}

Confidant::~Confidant() = default;

int Confidant::chooseMove() {
  if (opponentHas(&Princess::shieldUp))
    return NO_LONGER_NEEDED;
  return turnCount % 2 != 0 ? BEAUTIFUL_SHIELD : BETRAYED;
}

int Confidant::playMove(int move) {
  if (move == BEAUTIFUL_SHIELD) {
    say("That shield of yours is beautiful like tall stems of rose");
    deal(20);
  } else if (move == NO_LONGER_NEEDED) {
    say("You no longer need me, huh?");
    say("That's for the best");
    hitPoints = 1;
  } else {
    say("Betrayed you say, I can't believe you");
    deal(10);
  }
  return move;
}
