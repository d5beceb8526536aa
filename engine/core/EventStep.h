#ifndef OV_EVENT_STEP_H
#define OV_EVENT_STEP_H

#include <orvik/core/Event.h>

namespace ov {

const std::string STEP_EVENT = "ov-step";

/// Sent once per game-loop frame to the objects interested in "ov-step".
class EventStep : public Event {
 public:
  /// A step event for frame `step_count` of the current game loop.
  explicit EventStep(int step_count = 0);

  /// The number of the frame within the current GameManager::run(), from 0.
  ///@{
  void setStepCount(int new_step_count);
  int getStepCount() const;
  ///@}

 private:
  int step_count;
};

}  // namespace ov

#endif
