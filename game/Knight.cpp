#include "Knight.h"

#include "Princess.h"

Knight::Knight()
    : Enemy("Knight", "Little Knight", ov::CYAN, STARTING_HIT_POINTS, "knight", ENEMY_HOME) {}

Knight::~Knight() = default;

int Knight::chooseMove() {
  if (turnCount > 5)
    return 5;
  if (followUp == 1) {
    followUp = 0;
    return 4;
  }
  if (opponentHas(&Princess::honorlessReady)) {
    followUp = 1;
    return 1;
  }
  if (opponentHas(&Princess::caliburnGuard))
    return 2;
  return opponentHitPoints() >= 10 ? 1 : 0;
}

int Knight::playMove(int move) {
  switch (move) {
    case 1:
      say("Rain of arrows");
      deal(20);
      break;
    case 2:
      say("We are but children.... fighting");
      hitPoints += 20;
      break;
    case 4:
      say("Are you honorless");
      deal(opponentHitPoints() / 4);
      break;
    case 5:
    case 0:
      say("You are not our savior...");
      deal(turnCount * 7);
      break;
    default:
      break;
  }
  return move;
}
