#ifndef DEMO_ARROW_KEYS_H
#define DEMO_ARROW_KEYS_H

#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Vector.h>

/// The unit step an arrow key stands for (left, right, up or down in cells), or (0, 0) for
/// any other key.
ov::Vector arrowDirection(ov::KeyboardKey key);

#endif
