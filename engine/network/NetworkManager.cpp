#include "network/NetworkManager.h"

namespace ov {

NetworkManager::NetworkManager() { setType("NetworkManager"); }

NetworkManager& NetworkManager::getInstance() {
  static NetworkManager instance;
  return instance;
}

bool NetworkManager::isServer() const { return false; }
int NetworkManager::accept() { return -1; }
int NetworkManager::getNumConnected() const { return 0; }
int NetworkManager::genDataEvents(int) { return 0; }
}  // namespace ov
