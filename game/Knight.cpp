/*
 * Chooses by priority, the first match winning: late turns, the pending follow-up, Honorless, the
 * Caliburn guard, then her hit points.
 */
#include "Knight.h"

#include "Princess.h"
#include "Texts.h"

Knight::Knight()
    : Enemy("Knight", texts::knight::CAPTION, ov::CYAN, STARTING_HIT_POINTS, "knight", ENEMY_HOME) {}

Knight::~Knight() = default;

int Knight::chooseMove() {
  if (turnCount > 5)
    return NOT_OUR_SAVIOR;
  // A one-turn memory: the answer to Honorless sets it and the next turn spends it, unless the
  // sixth turn comes first.
  if (followUp == 1) {
    followUp = 0;
    return ARE_YOU_HONORLESS;
  }
  if (opponentHas(&Princess::honorlessReady)) {
    followUp = 1;
    return RAIN_OF_ARROWS;
  }
  if (opponentHas(&Princess::caliburnGuard))
    return WE_ARE_BUT_CHILDREN;
  return opponentHitPoints() >= 10 ? RAIN_OF_ARROWS : FINISHING_BLOW;
}

int Knight::playMove(int move) {
  switch (move) {
    case RAIN_OF_ARROWS:
      say(texts::knight::RAIN_OF_ARROWS);
      deal(20);
      break;
    case WE_ARE_BUT_CHILDREN:
      say(texts::knight::WE_ARE_BUT_CHILDREN);
      hitPoints += 20;
      break;
    case ARE_YOU_HONORLESS:
      say(texts::knight::ARE_YOU_HONORLESS);
      deal(opponentHitPoints() / 4);
      break;
    case NOT_OUR_SAVIOR:
    case FINISHING_BLOW:
      say(texts::knight::NOT_OUR_SAVIOR);
      // Grows with the turn: a finishing blow on turn 3 deals 21, the sixth turn's strike 42.
      deal(turnCount * 7);
      break;
    default:
      break;
  }
  return move;
}
