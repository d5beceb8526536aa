#include "path/PathManager.h"

namespace ov {

PathManager::PathManager() { setType("PathManager"); }

PathManager& PathManager::getInstance() {
  static PathManager instance;
  return instance;
}

void PathManager::cycle(int) {}
}  // namespace ov
