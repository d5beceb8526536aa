#ifndef SEVRA_KNIGHT_H
#define SEVRA_KNIGHT_H

#include "Enemy.h"

/// The first enemy: answers Honorless with two hits, heals behind the princess's Caliburn
/// guard, finishes her below 10 hit points, and from its sixth turn on only strikes harder.
class Knight : public Enemy {
 public:
  /// STARTING_HIT_POINTS, sprite "knight", at ENEMY_HOME.
  Knight();
  ~Knight() override;

  int chooseMove() override;

  int followUp = 0;

 protected:
  int playMove(int move) override;
};

#endif
