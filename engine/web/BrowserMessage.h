#ifndef OV_BROWSER_MESSAGE_H
#define OV_BROWSER_MESSAGE_H

#include <string>

namespace ov {

/// A message from a page, decoded and checked.
struct BrowserMessage {
  enum class Kind { HELLO, KEY, MOUSE };
  enum class MouseAction { PRESS = 0, RELEASE = 1, MOVE = 2 };

  /// The modifier bits of a key message.
  static constexpr int SHIFT = 1;
  static constexpr int CONTROL = 2;
  static constexpr int ALT = 4;
  static constexpr int SYSTEM = 8;

  Kind kind = Kind::HELLO;
  std::string token;        ///< HELLO: the player's token, empty for a spectator
  bool pressed = false;     ///< KEY: pressed, or released
  int key = 0;              ///< KEY: the window library's key number
  int modifiers = 0;        ///< KEY: SHIFT, CONTROL, ALT and SYSTEM bits
  MouseAction action = MouseAction::MOVE;  ///< MOUSE
  int button = 0;           ///< MOUSE: 0 left, 1 right, 2 middle
  int column = 0;           ///< MOUSE: the cell, inside the grid
  int row = 0;
};

}  // namespace ov

#endif
