#ifndef OV_CHAT_KEY_TEXT_H
#define OV_CHAT_KEY_TEXT_H

#include <orvik/core/EventKeyboard.h>

/// The character a key types (letters in lower case), or 0 for a key that types none.
char keyText(ov::KeyboardKey key);

#endif
