#ifndef SEVRA_END_TURN_BUTTON_H
#define SEVRA_END_TURN_BUTTON_H

#include "MenuButton.h"

/// "End Turn": a click plays the whole turn before it returns.
class EndTurnButton : public MenuButton {
 public:
  /// Red, highlighted in white, at (5, 1.5) tenths of the view.
  EndTurnButton();
  ~EndTurnButton() override;

  /// Sends "endturn" through the world manager to the phase.
  void onClick() override;
};

#endif
