#include "input/InputManager.h"

namespace ov {

InputManager::InputManager() { setType("InputManager"); }

InputManager& InputManager::getInstance() {
  static InputManager instance;
  return instance;
}

void InputManager::getInput() {}
}  // namespace ov
