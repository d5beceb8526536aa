#ifndef SEVRA_CHARACTER_BUTTON_H
#define SEVRA_CHARACTER_BUTTON_H

#include "MenuButton.h"

class MenuGuide;
class Princess;

/// The princess's invisible menu entry: it creates and collects her four move buttons.
class CharacterButton : public MenuButton {
 public:
  /// Creates the four move buttons in a guide of its own, two to a row at the view's top left.
  explicit CharacterButton(Princess* p_princess);
  ~CharacterButton() override;

  /// Does nothing.
  void onClick() override;

 private:
  Princess* princess;  // not owned
  MenuGuide* guide;    // not owned: a world object
};

#endif
