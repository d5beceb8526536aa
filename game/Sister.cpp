#include "Sister.h"

#include "Princess.h"

Sister::Sister()
    : Enemy("Sister", "Raile the Magic Warrior", ov::MAGENTA, STARTING_HIT_POINTS, "sister",
            ENEMY_HOME) {}

Sister::~Sister() = default;

int Sister::chooseMove() {
  if (opponentHas(&Princess::shieldUp))
    return 3;
  alternate = !alternate;
  return alternate ? 2 : 1;
}

int Sister::playMove(int move) {
  if (move == 1) {
    say("I was never treated like the flower you are");
    say("I'll use those around me and strike");
    say("Come, little sister");
  } else if (move == 2) {
    say("Can you handle this, sister?!");
    deal(static_cast<int>(opponentHitPoints() * 0.7));
  } else if (move == 3) {
    say("You dare trick me, me who waters your sprout!");
    deal(20);
  }
  return move;
}
