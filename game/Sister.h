#ifndef SEVRA_SISTER_H
#define SEVRA_SISTER_H

#include "Enemy.h"

/// The princess's sister: alternates a taunt with a heavy blow, and strikes a raised shield.
class Sister : public Enemy {
 public:
  /// STARTING_HIT_POINTS, sprite "sister", at ENEMY_HOME.
  Sister();
  ~Sister() override;

  /// Its moves, by the numbers its log lines show; any other value does nothing.
  enum Move { NEVER_TREATED_LIKE_THE_FLOWER = 1, CAN_YOU_HANDLE_THIS = 2, YOU_DARE_TRICK_ME = 3 };

  int chooseMove() override;

  bool alternate = true;

 protected:
  int playMove(int move) override;
};

#endif
