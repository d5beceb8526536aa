#include "Menu.h"

#include "core/LogManager.h"
#include "display/DisplayManager.h"
#include "world/WorldManager.h"

ov::Vector tenthsOfView(float x, float y) {
  ov::Box view = ov::WorldManager::getInstance().getView();
  return ov::Vector(view.getHorizontal() * (x / 10), view.getVertical() * (y / 10));
}

int drawLabel(const ov::ViewObject& view_object, const char* failure_line) {
  if (ov::DisplayManager::getInstance().drawText(view_object.getPosition(),
                                                 view_object.getViewString(),
                                                 ov::JUSTIFY_CENTER,
                                                 view_object.getColor()) == -1) {
    ov::LogManager::getInstance().writeLog("%s", failure_line);
    return -1;
  }
  return 0;
}
