#ifndef SEVRA_MENU_SELECT_H
#define SEVRA_MENU_SELECT_H

#include <orvik/display/ViewObject.h>

/// A plain text box: its label, centred on its position in its colour, and nothing else.
class MenuSelect : public ov::ViewObject {
 public:
  /// An empty white label without a border at the view's top-left corner.
  MenuSelect();
  ~MenuSelect() override;

  int draw() override;

  /// Places the box at x tenths of the view's width and y tenths of its height.
  void setLocation(float x, float y);
};

#endif
