/*
 * Sets the type that makes an enemy count, choose and play a turn.
 */
#include "EventEnemyEndTurn.h"

EventEnemyEndTurn::EventEnemyEndTurn() { setType(ENEMY_END_TURN_EVENT); }
