#ifndef SEVRA_SISTER_H
#define SEVRA_SISTER_H

#include "Enemy.h"

/// The princess's sister: alternates a taunt with a heavy blow, and strikes a raised shield.
class Sister : public Enemy {
 public:
  /// 80 hit points, sprite "sister", at (60, 16).
  Sister();
  ~Sister() override;

  int chooseMove() override;

  bool alternate = true;

 protected:
  int playMove(int move) override;
};

#endif
