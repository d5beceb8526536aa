#include "display/DisplayManager.h"

namespace ov {

DisplayManager::DisplayManager() { setType("DisplayManager"); }

DisplayManager& DisplayManager::getInstance() {
  static DisplayManager instance;
  return instance;
}

void DisplayManager::presentFrame() {}
int DisplayManager::getHorizontalChars() const { return 80; }
int DisplayManager::getVerticalChars() const { return 24; }
}  // namespace ov
