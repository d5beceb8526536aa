#ifndef OV_KEY_MAPPING_H
#define OV_KEY_MAPPING_H

#include <SFML/Window/Keyboard.hpp>
#include <array>

#include <orvik/core/EventKeyboard.h>

namespace ov {

/// A window key and the engine key it stands for.
struct KeyPair {
  sf::Keyboard::Key window_key;
  KeyboardKey key;
};

const int HELD_KEY_COUNT = 71;

/// The engine key of a window key. A window key without an engine key of its own (Alt,
/// Delete, the keypad digits, the unknown key -1, ...) gives its code plus 97, a value
/// that names no `KeyboardKey`.
KeyboardKey toKeyboardKey(sf::Keyboard::Key window_key);

/// The keys reported once per step while held, in polling order. F11 and F12 are not
/// among them.
const std::array<KeyPair, HELD_KEY_COUNT>& heldKeys();

}  // namespace ov

#endif
