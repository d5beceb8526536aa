#ifndef SEVRA_FATHER_H
#define SEVRA_FATHER_H

#include "Enemy.h"

/// The ghost of the princess's father: heals and halves her hit points in turn, and gives up,
/// restoring her to her starting hit points, when she has used Holy Light since her last hit.
class Father : public Enemy {
 public:
  /// 120 hit points, sprite "father", at ENEMY_HOME.
  Father();
  ~Father() override;

  /// Its moves, by the numbers its log lines show; any other value plays HAVE_I_FAILED_YOU.
  enum Move { WOE_IS_ME = 1, WOE_IS_YOU = 2, HAVE_I_FAILED_YOU = 3 };

  int chooseMove() override;

 protected:
  int playMove(int move) override;
};

#endif
