#include "CharacterButton.h"

#include "CharacterActionButton.h"
#include "MenuGuide.h"

namespace {

const char* const MOVE_LABELS[] = {"Caliburn", "Gilded Shield", "Honorless", "Holy Light"};

}  // namespace

CharacterButton::CharacterButton(Princess* p_princess) : princess(p_princess) {
  setHighlightColor(ov::YELLOW);
  setDefaultColor(ov::WHITE);
  guide = new MenuGuide;
  float x = 1;
  float y = 1;
  for (int move = 1; move <= 4; move++) {
    auto* p_button = new CharacterActionButton(move, princess, MOVE_LABELS[move - 1]);
    p_button->setLocation(x, y);
    guide->addButton(p_button);
    if (move % 2 != 0) {
      x = 3;
    } else {
      x = 1;
      y += 1;
    }
  }
}

CharacterButton::~CharacterButton() = default;

void CharacterButton::onClick() {}
