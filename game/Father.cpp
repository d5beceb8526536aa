#include "Father.h"

#include "Princess.h"

Father::Father() : Enemy("Father", "Ghost of Father", ov::WHITE, 120, "father", ENEMY_HOME) {}

Father::~Father() = default;

int Father::chooseMove() {
  if (opponentHas(&Princess::holyLightUsed))
    return HAVE_I_FAILED_YOU;
  return turnCount % 2 != 0 ? WOE_IS_YOU : WOE_IS_ME;
}

int Father::playMove(int move) {
  if (move == WOE_IS_ME) {
    say("Woe is me, Dead king of an unkempt garden");
    say("Can a light shower groawth on me");
    hitPoints += 30;
  } else if (move == WOE_IS_YOU) {
    say("Woe is you sprout in a garden not yours");
    say("Will you be the one to slay the weeds of youthful sprouts");
    if (opponentHitPoints() != 0)
      deal(opponentHitPoints() / 2);
  } else {
    say("Have I failed you...I'm sorry");
    hitPoints = 1;
    if (opponent)
      opponent->restoreHitPoints();
  }
  return move;
}
