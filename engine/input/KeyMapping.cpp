/*
 * Translates SFML key codes into engine keys by linear search through two constant tables, and
 * lends out the first table for polling. Because the lookup and the polling read the same pairs, a
 * key gets the same engine key either way. A code found in neither table is shifted by a fixed
 * offset instead of being rejected, so the translation has no failure result.
 */
#include <orvik/input/KeyMapping.h>

namespace ov {

namespace {

using K = KeyboardKey;
using W = sf::Keyboard;

// The entry order is the order callers of heldKeys() walk. Keep HELD_KEY_COUNT equal to the number
// of rows: an extra row does not compile, but a missing one compiles and leaves a zero-filled pair
// at the end.
const std::array<KeyPair, HELD_KEY_COUNT> HELD_KEYS = {{
    {W::Up, K::UP},
    {W::Down, K::DOWN},
    {W::Left, K::LEFT},
    {W::Right, K::RIGHT},
    {W::Space, K::SPACE},
    {W::Enter, K::ENTER},
    {W::Tab, K::TAB},
    {W::Escape, K::ESCAPE},
    {W::Pause, K::PAUSE},
    {W::Subtract, K::SUBTRACT},
    {W::Add, K::ADD},
    {W::Tilde, K::TILDE},
    {W::Period, K::PERIOD},
    {W::Comma, K::COMMA},
    {W::Slash, K::SLASH},
    {W::Equal, K::EQUAL},
    {W::Backslash, K::BACKSLASH},
    {W::Multiply, K::MULTIPLY},
    {W::Quote, K::QUOTE},
    {W::Semicolon, K::SEMICOLON},
    {W::LControl, K::LEFT_CONTROL},
    {W::RControl, K::RIGHT_CONTROL},
    {W::LShift, K::LEFT_SHIFT},
    {W::RShift, K::RIGHT_SHIFT},
    {W::F1, K::F1},
    {W::F2, K::F2},
    {W::F3, K::F3},
    {W::F4, K::F4},
    {W::F5, K::F5},
    {W::F6, K::F6},
    {W::F7, K::F7},
    {W::F8, K::F8},
    {W::F9, K::F9},
    {W::F10, K::F10},
    {W::A, K::A},
    {W::B, K::B},
    {W::C, K::C},
    {W::D, K::D},
    {W::E, K::E},
    {W::F, K::F},
    {W::G, K::G},
    {W::H, K::H},
    {W::I, K::I},
    {W::J, K::J},
    {W::K, K::K},
    {W::L, K::L},
    {W::M, K::M},
    {W::N, K::N},
    {W::O, K::O},
    {W::P, K::P},
    {W::Q, K::Q},
    {W::R, K::R},
    {W::S, K::S},
    {W::T, K::T},
    {W::U, K::U},
    {W::V, K::V},
    {W::W, K::W},
    {W::X, K::X},
    {W::Y, K::Y},
    {W::Z, K::Z},
    {W::Num1, K::NUM_1},
    {W::Num2, K::NUM_2},
    {W::Num3, K::NUM_3},
    {W::Num4, K::NUM_4},
    {W::Num5, K::NUM_5},
    {W::Num6, K::NUM_6},
    {W::Num7, K::NUM_7},
    {W::Num8, K::NUM_8},
    {W::Num9, K::NUM_9},
    {W::Num0, K::NUM_0},
    {W::Backspace, K::BACKSPACE},
}};

const std::array<KeyPair, 2> UNHELD_KEYS = {{{W::F11, K::F11}, {W::F12, K::F12}}};

const int UNMAPPED_KEY_OFFSET = 97;

}  // namespace

KeyboardKey toKeyboardKey(sf::Keyboard::Key window_key) {
  for (const KeyPair& pair : HELD_KEYS)
    if (pair.window_key == window_key)
      return pair.key;
  for (const KeyPair& pair : UNHELD_KEYS)
    if (pair.window_key == window_key)
      return pair.key;
  // The unknown key -1 becomes 96 and code 0 would become 97.
  return static_cast<KeyboardKey>(window_key + UNMAPPED_KEY_OFFSET);
}

const std::array<KeyPair, HELD_KEY_COUNT>& heldKeys() { return HELD_KEYS; }

}  // namespace ov
