/*
 * Finds a key's character by arithmetic for the letters and the digits 1 to 9, and by a table for
 * the rest.
 */
#include "KeyText.h"

#include <cstdint>

namespace {

struct Typed {
  ov::KeyboardKey key;
  char text;
};

// Zero is listed here so that the digit run need not assume where its key stands in the
// enumeration.
const Typed PUNCTUATION[] = {
    {ov::KeyboardKey::SPACE, ' '},     {ov::KeyboardKey::PERIOD, '.'}, {ov::KeyboardKey::COMMA, ','},
    {ov::KeyboardKey::SLASH, '/'},     {ov::KeyboardKey::EQUAL, '='},  {ov::KeyboardKey::QUOTE, '\''},
    {ov::KeyboardKey::SEMICOLON, ';'}, {ov::KeyboardKey::NUM_0, '0'},
};

bool inRun(ov::KeyboardKey key, ov::KeyboardKey first, ov::KeyboardKey last) {
  return static_cast<int32_t>(key) >= static_cast<int32_t>(first) &&
         static_cast<int32_t>(key) <= static_cast<int32_t>(last);
}

// Needs a key already checked by inRun(), and keys numbered in character order: C is two past A,
// giving 'c'.
char offsetIn(ov::KeyboardKey key, ov::KeyboardKey first, char first_text) {
  return static_cast<char>(first_text + static_cast<int32_t>(key) - static_cast<int32_t>(first));
}

}  // namespace

char keyText(ov::KeyboardKey key) {
  if (inRun(key, ov::KeyboardKey::A, ov::KeyboardKey::Z))
    return offsetIn(key, ov::KeyboardKey::A, 'a');
  if (inRun(key, ov::KeyboardKey::NUM_1, ov::KeyboardKey::NUM_9))
    return offsetIn(key, ov::KeyboardKey::NUM_1, '1');
  for (const Typed& typed : PUNCTUATION)
    if (typed.key == key)
      return typed.text;
  return 0;
}
