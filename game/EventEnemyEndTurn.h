#ifndef SEVRA_EVENT_ENEMY_END_TURN_H
#define SEVRA_EVENT_ENEMY_END_TURN_H

#include <string>

#include <orvik/core/Event.h>

const std::string ENEMY_END_TURN_EVENT = "enemyendturn";

/// The enemy's turn to answer, handed by the phase straight to the enemy.
class EventEnemyEndTurn : public ov::Event {
 public:
  EventEnemyEndTurn();
};

#endif
