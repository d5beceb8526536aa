#ifndef SAVE_RESTORE_STEP_LIMIT_H
#define SAVE_RESTORE_STEP_LIMIT_H

#include <orvik/world/Object.h>

/// Ends the game loop once it has run a given number of steps; it is not part of the world
/// that is saved.
class StepLimit : public ov::Object {
 public:
  StepLimit();

  /// The next run of the game loop stops after `steps` steps.
  void allow(int steps);

  int eventHandler(const ov::Event* p_e) override;

 private:
  int steps_left = 0;
};

#endif
