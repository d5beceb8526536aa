#ifndef SEVRA_REGENT_H
#define SEVRA_REGENT_H

#include "Enemy.h"

/// The final enemy: casts a famine that strikes for three turns, punishes Honorless, and
/// answers Holy Light and the Caliburn guard with a draining blow.
class Regent : public Enemy {
 public:
  /// 300 hit points, sprite "regent", on row 11 of the enemies' column.
  Regent();
  ~Regent() override;

  /// Its moves, by the numbers its log lines show. The first two, and any other value, are
  /// one move, chosen every third turn and whenever nothing else applies.
  enum Move {
    PERPETUAL_DAMAGE = 0,
    PERPETUAL_DAMAGE_EVERY_THIRD_TURN = 1,
    YIELD = 2,
    FATHOM_MY_POWER = 3,
  };

  int chooseMove() override;

  int famineTurns = 0;

 protected:
  /// The move, then the famine while it lasts; always 0.
  int playMove(int move) override;
};

#endif
