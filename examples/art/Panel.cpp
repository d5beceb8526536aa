/*
 * Draws the frame afresh from the display's current size: the top and bottom edges as whole
 * strings, the sides and the divider cell by cell, and the title last, over the top edge.
 */
#include "Panel.h"

#include <string>

#include <orvik/display/DisplayManager.h>

namespace {

const ov::Rgb LINE(120, 170, 230);
const ov::Rgb TITLE(255, 220, 120);
const int SPLIT = 36;

// Takes a string because a box-drawing character is several bytes in UTF-8; a count of zero or
// less gives an empty text.
std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; i++)
    text += piece;
  return text;
}

}  // namespace

Panel::Panel() {
  setType("Panel");
  setSolidness(ov::Solidness::SPECTRAL);
  setAltitude(0);
}

int Panel::draw() {
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  const int right = display.getHorizontalChars() - 1;
  const int bottom = display.getVerticalChars() - 1;
  int result = 0;
  // With 80 columns `right` is 79, and 1 + 35 + 1 + 42 + 1 characters fill the row, the tee
  // falling on column 36 like the divider.
  std::string top = "╔" + repeated("═", SPLIT - 1) + "╤" + repeated("═", right - SPLIT - 1) + "╗";
  std::string base = "╚" + repeated("═", SPLIT - 1) + "╧" + repeated("═", right - SPLIT - 1) + "╝";
  result += display.drawText(ov::Vector(0, 0), top, ov::JUSTIFY_LEFT, LINE);
  result += display.drawText(ov::Vector(0, static_cast<float>(bottom)), base, ov::JUSTIFY_LEFT, LINE);
  for (int y = 1; y < bottom; y++) {
    auto row = static_cast<float>(y);
    result += display.drawChar(ov::Vector(0, row), U'║', LINE);
    result += display.drawChar(ov::Vector(static_cast<float>(SPLIT), row), U'│', LINE);
    result += display.drawChar(ov::Vector(static_cast<float>(right), row), U'║', LINE);
  }
  // On cells of its own, which cover the line drawn under the title whole.
  result += display.drawText(ov::Vector(40, 0), "╡ Orvik · art beyond ASCII ╞", ov::JUSTIFY_CENTER, TITLE,
                             ov::Rgb(0, 0, 0));
  return result;
}
