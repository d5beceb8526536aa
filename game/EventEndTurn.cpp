/*
 * Sets the type string that Phase registers for and tests.
 */
#include "EventEndTurn.h"

EventEndTurn::EventEndTurn() { setType(END_TURN_EVENT); }
