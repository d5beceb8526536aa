/*
 * Fills a fixed array from slot 0 without gaps, so the count is both the next free slot and the
 * bound for lookups.
 */
#include "MenuGuide.h"

#include <orvik/core/LogManager.h>

MenuGuide::MenuGuide() { setType("MenuGuide"); }

MenuGuide::~MenuGuide() = default;

int MenuGuide::addButton(MenuButton* p_button) {
  if (count == MAX_GUIDE_BUTTONS) {
    ov::LogManager::getInstance().writeLog("MenuGuide | addButton() failure.");
    return -1;
  }
  buttons[count++] = p_button;
  ov::LogManager::getInstance().writeLog("MenuGuide | addButton() sucess.");
  return 0;
}

MenuButton* MenuGuide::getButton(int index) const {
  return index >= 0 && index < count ? buttons[index] : nullptr;
}
