#ifndef SEVRA_EVENT_END_TURN_H
#define SEVRA_EVENT_END_TURN_H

#include <string>

#include <orvik/core/Event.h>

const std::string END_TURN_EVENT = "endturn";

/// The end of the player's turn, sent by the end-turn button to the phase.
class EventEndTurn : public ov::Event {
 public:
  EventEndTurn();
};

#endif
