/*
 * Replays a list of keys by step number, keeping its place in next_key so that each key is sent
 * once.
 */
#include "KeyScript.h"

#include <cstring>
#include <utility>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/input/InputManager.h>

KeyScript::KeyScript(std::vector<ScriptedKey> new_keys, int new_end_step)
    : keys(std::move(new_keys)), end_step(new_end_step) {
  setType("KeyScript");
  setSolidness(ov::Solidness::SPECTRAL);
  setVisible(false);
  registerInterest(ov::STEP_EVENT);
}

int KeyScript::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::STEP_EVENT)
    return 0;
  int step = static_cast<const ov::EventStep*>(p_e)->getStepCount();
  // The keys must be sorted by step, since the loop stops at the first one still to come. With
  // keys at steps 5, 5 and 9, step 5 sends two and leaves next_key at 2.
  for (; next_key < keys.size() && keys[next_key].step <= step; next_key++) {
    ov::EventKeyboard key;
    key.setKey(keys[next_key].key);
    key.setKeyboardAction(keys[next_key].action);
    ov::InputManager::getInstance().onEvent(&key);
  }
  // Checked after the loop, so keys due on the last step are still sent.
  if (step >= end_step) {
    ov::LogManager::getInstance().writeLog("KeyScript | script over at step %d.", step);
    ov::GameManager::getInstance().setGameOver();
  }
  return 1;
}

bool demoRequested(int argc, char* argv[]) {
  for (int i = 1; i < argc; i++)
    if (std::strcmp(argv[i], "--demo") == 0)
      return true;
  return false;
}
