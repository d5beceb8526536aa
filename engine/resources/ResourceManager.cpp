#include "resources/ResourceManager.h"

namespace ov {

ResourceManager::ResourceManager() { setType("ResourceManager"); }

ResourceManager& ResourceManager::getInstance() {
  static ResourceManager instance;
  return instance;
}

}  // namespace ov
