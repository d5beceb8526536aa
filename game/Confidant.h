#ifndef SEVRA_CONFIDANT_H
#define SEVRA_CONFIDANT_H

#include "Enemy.h"

/// The second enemy: alternates two attacks and gives up when the princess raises her shield.
class Confidant : public Enemy {
 public:
  /// STARTING_HIT_POINTS, sprite "confidant", at ENEMY_HOME.
  Confidant();
  ~Confidant() override;

  int chooseMove() override;

 protected:
  int playMove(int move) override;
};

#endif
