#ifndef SEVRA_SISTER_H
#define SEVRA_SISTER_H

#include "Enemy.h"

/// The princess's sister: alternates a taunt with a heavy blow, and strikes a raised shield.
class Sister : public Enemy {
 public:
  /// STARTING_HIT_POINTS, sprite "sister", at ENEMY_HOME.
  Sister();
  ~Sister() override;

  int chooseMove() override;

  bool alternate = true;

 protected:
  int playMove(int move) override;
};

#endif
