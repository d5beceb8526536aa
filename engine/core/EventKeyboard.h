#ifndef OV_EVENT_KEYBOARD_H
#define OV_EVENT_KEYBOARD_H

#include <cstdint>

#include <orvik/core/Event.h>

namespace ov {

const std::string KEYBOARD_EVENT = "ov-keyboard";

enum class KeyboardAction : int32_t {
  UNDEFINED_KEYBOARD_ACTION = -1,
  KEY_PRESSED,
  KEY_RELEASED,
  KEY_DOWN,
};

enum class KeyboardKey : int32_t {
  UNDEFINED_KEY = -1,
  SPACE,
  ENTER,
  ESCAPE,
  TAB,
  LEFT,
  RIGHT,
  UP,
  DOWN,
  PAUSE,
  SUBTRACT,
  ADD,
  TILDE,
  PERIOD,
  COMMA,
  SLASH,
  EQUAL,
  BACKSLASH,
  MULTIPLY,
  QUOTE,
  SEMICOLON,
  LEFT_CONTROL,
  RIGHT_CONTROL,
  LEFT_SHIFT,
  RIGHT_SHIFT,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  NUM_1,
  NUM_2,
  NUM_3,
  NUM_4,
  NUM_5,
  NUM_6,
  NUM_7,
  NUM_8,
  NUM_9,
  NUM_0,
  BACKSPACE,
};

/// A key went down, went up, or is being held (once per step while held).
class EventKeyboard : public Event {
 public:
  EventKeyboard();

  /// The engine key, UNDEFINED_KEY until set.
  ///@{
  virtual void setKey(KeyboardKey new_key);
  virtual KeyboardKey getKey() const;
  ///@}

  /// Pressed, released, or held down during this step.
  ///@{
  virtual void setKeyboardAction(KeyboardAction new_action);
  virtual KeyboardAction getKeyboardAction() const;
  ///@}

 private:
  KeyboardKey key_val = KeyboardKey::UNDEFINED_KEY;
  KeyboardAction keyboard_action = KeyboardAction::UNDEFINED_KEYBOARD_ACTION;
};

}  // namespace ov

#endif
