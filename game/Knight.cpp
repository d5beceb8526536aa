#include "Knight.h"

#include "Princess.h"

Knight::Knight()
    : Enemy("Knight", "Little Knight", ov::CYAN, STARTING_HIT_POINTS, "knight", ENEMY_HOME) {}

Knight::~Knight() = default;

int Knight::chooseMove() {
  if (turnCount > 5)
    return NOT_OUR_SAVIOR;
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
      say("Rain of arrows");
      deal(20);
      break;
    case WE_ARE_BUT_CHILDREN:
      say("We are but children.... fighting");
      hitPoints += 20;
      break;
    case ARE_YOU_HONORLESS:
      say("Are you honorless");
      deal(opponentHitPoints() / 4);
      break;
    case NOT_OUR_SAVIOR:
    case FINISHING_BLOW:
      say("You are not our savior...");
      deal(turnCount * 7);
      break;
    default:
      break;
  }
  return move;
}
