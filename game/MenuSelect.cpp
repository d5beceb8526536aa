#include "MenuSelect.h"

#include "Menu.h"
#include "core/LogManager.h"

MenuSelect::MenuSelect() {
  setViewString("");
  setColor(ov::WHITE);
  setBorder(false);
  setLocation(0, 0);
}

MenuSelect::~MenuSelect() = default;

int MenuSelect::draw() { return drawLabel(*this, "MenuSelect | draw() failure."); }

void MenuSelect::setLocation(float x, float y) {
  setPosition(tenthsOfView(x, y));
  ov::LogManager::getInstance().writeLog("MenuSelect | setLocation() x = %.1f, y = %.1f.",
                                         getPosition().getX(), getPosition().getY());
}
