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

  int chooseMove() override;

 protected:
  int playMove(int move) override;
};

#endif
