#ifndef SEVRA_EVENT_START_TURN_H
#define SEVRA_EVENT_START_TURN_H

#include <string>

#include <orvik/core/Event.h>

const std::string START_TURN_EVENT = "startturn";

/// The turn going back to the princess, handed to her by the enemy at the end of its move.
class EventStartTurn : public ov::Event {
 public:
  EventStartTurn();
};

#endif
