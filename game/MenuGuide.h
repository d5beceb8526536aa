#ifndef SEVRA_MENU_GUIDE_H
#define SEVRA_MENU_GUIDE_H

#include <orvik/world/Object.h>

class MenuButton;

const int MAX_GUIDE_BUTTONS = 50;

/// Collects up to 50 buttons, in the order they were added; it draws nothing and handles
/// no events.
class MenuGuide : public ov::Object {
 public:
  MenuGuide();
  ~MenuGuide() override;

  /// Appends the button; -1 with a log line when the guide is full.
  int addButton(MenuButton* p_button);

  /// The button of slot `index`, or null for an empty or invalid slot.
  MenuButton* getButton(int index) const;

 private:
  MenuButton* buttons[MAX_GUIDE_BUTTONS] = {};  // not owned: buttons belong to the world
  int count = 0;
};

#endif
