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

  int chooseMove() override;

  int famineTurns = 0;

 protected:
  /// The move, then the famine while it lasts; always 0.
  int playMove(int move) override;
};

#endif
