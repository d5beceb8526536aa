/*
 * Answers a raised shield before anything else and otherwise alternates two moves; the shield
 * answer leaves the alternation where it stood.
 */
#include "Sister.h"

#include "Princess.h"
#include "Texts.h"

Sister::Sister()
    : Enemy("Sister", texts::sister::CAPTION, ov::MAGENTA, STARTING_HIT_POINTS, "sister", ENEMY_HOME) {}

Sister::~Sister() = default;

int Sister::chooseMove() {
  if (opponentHas(&Princess::shieldUp))
    return YOU_DARE_TRICK_ME;
  // Flipped before use, so from its initial true the first choice is the taunt.
  alternate = !alternate;
  return alternate ? CAN_YOU_HANDLE_THIS : NEVER_TREATED_LIKE_THE_FLOWER;
}

int Sister::playMove(int move) {
  if (move == NEVER_TREATED_LIKE_THE_FLOWER) {
    say(texts::sister::NEVER_TREATED_LIKE_THE_FLOWER);
    say(texts::sister::THOSE_AROUND_ME);
    say(texts::sister::COME_LITTLE_SISTER);
  } else if (move == CAN_YOU_HANDLE_THIS) {
    say(texts::sister::CAN_YOU_HANDLE_THIS);
    // The cast drops the fraction: 55 hit points give 38, and 1 gives 0.
    deal(static_cast<int>(opponentHitPoints() * 0.7));
  } else if (move == YOU_DARE_TRICK_ME) {
    say(texts::sister::YOU_DARE_TRICK_ME);
    deal(20);
  }
  return move;
}
