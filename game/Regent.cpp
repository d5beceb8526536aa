#include "Regent.h"

#include "Princess.h"

namespace {

const ov::Vector HOME(ENEMY_HOME.getX(), 11);

}  // namespace

Regent::Regent() : Enemy("Regent", "Hallowed Regent", ov::RED, 300, "regent", HOME) {}

Regent::~Regent() = default;

int Regent::chooseMove() {
  if (opponentHas(&Princess::holyLightUsed))
    return FATHOM_MY_POWER;
  if (turnCount % 3 == 0)
    return PERPETUAL_DAMAGE_EVERY_THIRD_TURN;
  if (opponentHas(&Princess::honorlessReady))
    return YIELD;
  if (opponentHas(&Princess::caliburnGuard))
    return FATHOM_MY_POWER;
  return PERPETUAL_DAMAGE;
}

int Regent::playMove(int move) {
  if (move == YIELD) {
    say("Yiled you unworthy child");
    deal(60);
  } else if (move == FATHOM_MY_POWER) {
    say("How can you fathom what a child, fathom my power");
    deal(30);
    hitPoints += 40;
  } else {
    say("Perpetual damage to drain the youth and aquire the crops I want");
    famineTurns = 3;
  }
  if (famineTurns > 0) {
    say("Famine deicmate the youth");
    deal(20);
    famineTurns--;
  }
  return 0;
}
