#ifndef SEVRA_MENU_BUTTON_H
#define SEVRA_MENU_BUTTON_H

#include <orvik/display/Button.h>

/// The common base of the game's buttons: a borderless label, type "MenuButton", placed in
/// tenths of the view.
class MenuButton : public ov::Button {
 public:
  /// An empty white label without a border.
  MenuButton();
  ~MenuButton() override;

  /// Draws the label centred on the button's position in its current colour.
  int draw() override;

  /// Places the button at x tenths of the view's width and y tenths of its height, as the
  /// view is now.
  void setLocation(float x, float y);

  void onClick() override;
};

#endif
