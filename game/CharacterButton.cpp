/*
 * Builds the move menu from a table: each row becomes an action button bound to the same princess,
 * placed and then handed to one guide. Choices are made on those buttons, so this one's own click
 * handler stays empty.
 */
#include "CharacterButton.h"

#include "CharacterActionButton.h"
#include "MenuGuide.h"
#include "Princess.h"

namespace {

/// A move button: the move it selects, its label and its place in tenths of the view.
struct MoveButton {
  Princess::Move move;
  const char* label;
  float x;
  float y;
};

// The columns stand at 10 % and 30 % of the view's width, the rows at 10 % and 20 % of its height.
const MoveButton MOVE_BUTTONS[] = {
    {Princess::CALIBURN, "Caliburn", 1, 1},
    {Princess::GILDED_SHIELD, "Gilded Shield", 3, 1},
    {Princess::HONORLESS, "Honorless", 1, 2},
    {Princess::HOLY_LIGHT, "Holy Light", 3, 2},
};

}  // namespace

CharacterButton::CharacterButton(Princess* p_princess) : princess(p_princess) {
  setHighlightColor(ov::YELLOW);
  setDefaultColor(ov::WHITE);
  guide = new MenuGuide;
  for (const MoveButton& move_button : MOVE_BUTTONS) {
    auto* p_button = new CharacterActionButton(move_button.move, princess, move_button.label);
    p_button->setLocation(move_button.x, move_button.y);
    guide->addButton(p_button);
  }
}

CharacterButton::~CharacterButton() = default;

void CharacterButton::onClick() {}
