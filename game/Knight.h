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

  /// Its moves, by the numbers its log lines show. The last two are one move, played from the
  /// sixth turn on and to finish a princess below 10 hit points.
  enum Move {
    RAIN_OF_ARROWS = 1,
    WE_ARE_BUT_CHILDREN = 2,
    ARE_YOU_HONORLESS = 4,
    NOT_OUR_SAVIOR = 5,
    FINISHING_BLOW = 0,
  };

  int chooseMove() override;

  int followUp = 0;

 protected:
  int playMove(int move) override;
};

#endif
