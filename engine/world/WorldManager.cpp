#include "world/WorldManager.h"

namespace ov {

WorldManager::WorldManager() { setType("WorldManager"); }

WorldManager& WorldManager::getInstance() {
  static WorldManager instance;
  return instance;
}

bool WorldManager::isValid(std::string event_type) const {
  return event_type != "ov-keyboard" && event_type != "ov-mouse" && event_type != "ov-step" &&
         event_type != "ov-out" && event_type != "ov-collision";
}
void WorldManager::update() {}
void WorldManager::draw() {}
int WorldManager::setBoundary(Box new_boundary) { boundary = new_boundary; return 0; }
Box WorldManager::getBoundary() const { return boundary; }
int WorldManager::setView(Box new_view) { view = new_view; return 0; }
Box WorldManager::getView() const { return view; }
void WorldManager::setViewSlack(Vector new_slack) { view_slack = new_slack; }
}  // namespace ov
