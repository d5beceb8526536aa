#ifndef SAVE_RESTORE_QUIT_BUTTON_H
#define SAVE_RESTORE_QUIT_BUTTON_H

#include <orvik/display/Button.h>

/// "Quit" in the bottom right corner: a click ends the game.
class QuitButton : public ov::Button {
 public:
  QuitButton();

  void onClick() override;
};

#endif
