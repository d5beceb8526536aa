/*
 * Gives buttons and text boxes one way to place and draw a label, logging under the caller's own
 * name.
 */
#include "Menu.h"

#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/world/WorldManager.h>

void placeInTenths(ov::ViewObject& view_object, float x, float y, const char* owner) {
  ov::Box view = ov::WorldManager::getInstance().getView();
  // In a view 80 wide and 24 high, (5, 1.5) becomes (40, 3.6); a later change of the view's size
  // does not move the object.
  view_object.setPosition(ov::Vector(view.getHorizontal() * (x / 10), view.getVertical() * (y / 10)));
  ov::Vector where = view_object.getPosition();
  ov::LogManager::getInstance().writeLog("%s | setLocation() x = %.1f, y = %.1f.", owner, where.getX(),
                                         where.getY());
}

int drawLabel(const ov::ViewObject& view_object, const char* failure_line) {
  if (ov::DisplayManager::getInstance().drawText(view_object.getPosition(), view_object.getViewString(),
                                                 ov::JUSTIFY_CENTER, view_object.getColor()) == -1) {
    ov::LogManager::getInstance().writeLog("%s", failure_line);
    return -1;
  }
  return 0;
}
