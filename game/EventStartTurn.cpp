/*
 * Sets the type string; the princess's handler returns 0 for it.
 */
#include "EventStartTurn.h"

EventStartTurn::EventStartTurn() { setType(START_TURN_EVENT); }
