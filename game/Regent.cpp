#include "Regent.h"

#include "Princess.h"

namespace {

const ov::Vector HOME(ENEMY_HOME.getX(), 11);

}  // namespace

Regent::Regent() : Enemy("Regent", "Hallowed Regent", ov::RED, 300, "regent", HOME) {}

Regent::~Regent() = default;

int Regent::chooseMove() {
  if (opponentHas(&Princess::holyLightUsed))
    return 3;
  if (turnCount % 3 == 0)
    return 1;
  if (opponentHas(&Princess::honorlessReady))
    return 2;
  if (opponentHas(&Princess::caliburnGuard))
    return 3;
  return 0;
}

int Regent::playMove(int move) {
  if (move == 2) {
    say("Yiled you unworthy child");
    deal(60);
  } else if (move == 3) {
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
