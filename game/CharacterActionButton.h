#ifndef SEVRA_CHARACTER_ACTION_BUTTON_H
#define SEVRA_CHARACTER_ACTION_BUTTON_H

#include <string>

#include "MenuButton.h"

class Princess;

/// One of the princess's four moves: a click selects it for the end of the turn.
class CharacterActionButton : public MenuButton {
 public:
  /// Highlighted in cyan over white.
  CharacterActionButton(int move, Princess* p_princess, std::string label);
  ~CharacterActionButton() override;

  void onClick() override;

 private:
  int move;
  Princess* princess;  // not owned
};

#endif
