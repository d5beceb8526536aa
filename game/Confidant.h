#ifndef SEVRA_CONFIDANT_H
#define SEVRA_CONFIDANT_H

#include "Enemy.h"

/// The second enemy: alternates two attacks and gives up when the princess raises her shield.
class Confidant : public Enemy {
 public:
  /// STARTING_HIT_POINTS, sprite "confidant", at ENEMY_HOME.
  Confidant();
  ~Confidant() override;

  /// Its moves, by the numbers its log lines show; any other value plays BETRAYED.
  enum Move { BETRAYED = 1, BEAUTIFUL_SHIELD = 2, NO_LONGER_NEEDED = 3 };

  int chooseMove() override;

 protected:
  int playMove(int move) override;
};

#endif
