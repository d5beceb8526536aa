#ifndef OV_EVENT_STEP_H
#define OV_EVENT_STEP_H

#include "core/Event.h"

namespace ov {

const std::string STEP_EVENT = "ov-step";

/// Sent once per game-loop frame to the objects interested in "ov-step".
class EventStep : public Event {
 public:
  explicit EventStep(int step_count = 0);

  void setStepCount(int new_step_count);
  int getStepCount() const;

 private:
  int step_count;
};

}  // namespace ov

#endif
