#ifndef OV_EVENT_OUT_H
#define OV_EVENT_OUT_H

#include <orvik/core/Event.h>

namespace ov {

const std::string OUT_EVENT = "ov-out";

/// Sent by the world to an object that has just left the world's boundary.
class EventOut : public Event {
 public:
  EventOut();
};

}  // namespace ov

#endif
