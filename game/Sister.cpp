#include "Sister.h"

#include "Princess.h"

Sister::Sister()
    : Enemy("Sister", "Raile the Magic Warrior", ov::MAGENTA, STARTING_HIT_POINTS, "sister",
            ENEMY_HOME) {}

Sister::~Sister() = default;

int Sister::chooseMove() {
  if (opponentHas(&Princess::shieldUp))
    return YOU_DARE_TRICK_ME;
  alternate = !alternate;
  return alternate ? CAN_YOU_HANDLE_THIS : NEVER_TREATED_LIKE_THE_FLOWER;
}

int Sister::playMove(int move) {
  if (move == NEVER_TREATED_LIKE_THE_FLOWER) {
    say("I was never treated like the flower you are");
    say("I'll use those around me and strike");
    say("Come, little sister");
  } else if (move == CAN_YOU_HANDLE_THIS) {
    say("Can you handle this, sister?!");
    deal(static_cast<int>(opponentHitPoints() * 0.7));
  } else if (move == YOU_DARE_TRICK_ME) {
    say("You dare trick me, me who waters your sprout!");
    deal(20);
  }
  return move;
}
