/*
 * Counts down once per step event and ends the loop when the count runs out.
 */
#include "StepLimit.h"

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>

StepLimit::StepLimit() {
  setType("StepLimit");
  setSolidness(ov::Solidness::SPECTRAL);
  setVisible(false);
  registerInterest(ov::STEP_EVENT);
}

void StepLimit::allow(int steps) { steps_left = steps; }

int StepLimit::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::STEP_EVENT)
    return 0;
  // After allow(30) the thirtieth step ends the run.
  if (--steps_left <= 0)
    ov::GameManager::getInstance().setGameOver();
  return 1;
}
