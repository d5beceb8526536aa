#ifndef OV_KEYBOARD_FOCUS_H
#define OV_KEYBOARD_FOCUS_H

#include <vector>

#include <orvik/world/Vector.h>

namespace ov {

class Button;
class EventKeyboard;

/// Lets the keyboard do what the pointer does to buttons, when the configuration turns
/// `keyboard_focus` on. Tab moves the focus to the next button on the screen in reading order
/// (top to bottom, then left to right; a button without a label, which no pointer can
/// reach either, is passed over) and Shift-Tab to the one before, both wrapping round;
/// Enter and Space press the focused button, as a click on it would. The focused button is
/// drawn highlighted and announces its label.
///
/// Focus takes Tab while any button is on the screen, and Enter and Space while a button
/// there has the focus; every other key, and these when focus does not take them, reach
/// the game.
class KeyboardFocus {
 public:
  /// The one keyboard focus, created on first use.
  static KeyboardFocus& getInstance();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  /// Acts on a key event, when focus takes it; whether it did, in which case the event is
  /// not delivered to the game. Always false while `keyboard_focus` is off. Shift counts as
  /// held when `shift` says so, or after a Shift key's press and before its release.
  bool takeKey(const EventKeyboard& keyboard_event, bool shift = false);

  /// The focused button when it is still on the screen, else null.
  Button* getFocused() const;

  /// The first cell of the focused button's label, in view cells, where a terminal's cursor
  /// rests; false when no button has the focus.
  bool getFocusedCell(Vector& cell) const;

  /// Moves the focus to `p_button` (null: to none), redrawing both buttons and announcing
  /// the label.
  void setFocused(Button* p_button);

 private:
  KeyboardFocus() = default;
  /// The active, visible buttons of the world that show a label, in reading order.
  static std::vector<Button*> buttonsOnScreen();
  void moveFocus(int step);
  static void press(const Button& button);

  /// The focused button's object id, -1 for none: a button deleted while focused is simply
  /// no longer found.
  int focused_id = -1;
  bool left_shift = false;
  bool right_shift = false;
};

}  // namespace ov

#endif
