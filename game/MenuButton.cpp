/*
 * Sets defaults that a derived button replaces in its own constructor, and passes placing and
 * drawing to the shared helpers; the base click just writes a log line.
 */
#include "MenuButton.h"

#include <orvik/core/LogManager.h>

#include "Menu.h"

MenuButton::MenuButton() {
  setType("MenuButton");
  setBorder(false);
  setViewString("");
  setHighlightColor(ov::WHITE);
  setDefaultColor(ov::WHITE);
}

MenuButton::~MenuButton() = default;

int MenuButton::draw() { return drawLabel(*this, "MenuButton | draw() failure."); }

void MenuButton::setLocation(float x, float y) { placeInTenths(*this, x, y, "MenuButton"); }

void MenuButton::onClick() { ov::LogManager::getInstance().writeLog("MenuButton | Button clicked."); }
