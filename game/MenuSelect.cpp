/*
 * Starts as a blank white label and leaves placing and drawing to the shared helpers.
 */
#include "MenuSelect.h"

#include "Menu.h"

MenuSelect::MenuSelect() {
  setViewString("");
  setColor(ov::WHITE);
  setBorder(false);
  setLocation(0, 0);
}

MenuSelect::~MenuSelect() = default;

int MenuSelect::draw() { return drawLabel(*this, "MenuSelect | draw() failure."); }

void MenuSelect::setLocation(float x, float y) { placeInTenths(*this, x, y, "MenuSelect"); }
