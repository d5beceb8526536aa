/*
 * Looks up the step for a key. Rows are counted downwards, so up is negative y.
 */
#include "ArrowKeys.h"

ov::Vector arrowDirection(ov::KeyboardKey key) {
  switch (key) {
    case ov::KeyboardKey::LEFT:
      return ov::Vector(-1, 0);
    case ov::KeyboardKey::RIGHT:
      return ov::Vector(1, 0);
    case ov::KeyboardKey::UP:
      return ov::Vector(0, -1);
    case ov::KeyboardKey::DOWN:
      return ov::Vector(0, 1);
    default:
      return ov::Vector(0, 0);
  }
}
