/*
 * Binds one move number to one princess and passes it to her `setMove` on each click; she must
 * still exist whenever a click arrives.
 */
#include "CharacterActionButton.h"

#include "Princess.h"

CharacterActionButton::CharacterActionButton(int move, Princess* p_princess, std::string label)
    : move(move), princess(p_princess) {
  setViewString(label);
  setHighlightColor(ov::CYAN);
  setDefaultColor(ov::WHITE);
}

CharacterActionButton::~CharacterActionButton() = default;

void CharacterActionButton::onClick() { princess->setMove(move); }
