#ifndef SEVRA_CONFIDANT_H
#define SEVRA_CONFIDANT_H

#include "Enemy.h"

/// The second enemy: alternates two attacks and gives up when the princess raises her shield.
class Confidant : public Enemy {
 public:
  /// 80 hit points, sprite "confidant", at (60, 16).
  Confidant();
  ~Confidant() override;

  int chooseMove() override;

 protected:
  int playMove(int move) override;
};

#endif
