/*
 * Carries a key and what happened to it as two independent fields; both stay undefined after
 * construction until the sender sets them.
 */
#include <orvik/core/EventKeyboard.h>

namespace ov {

EventKeyboard::EventKeyboard() { setType(KEYBOARD_EVENT); }

void EventKeyboard::setKey(KeyboardKey new_key) { key_val = new_key; }

KeyboardKey EventKeyboard::getKey() const { return key_val; }

void EventKeyboard::setKeyboardAction(KeyboardAction new_action) { keyboard_action = new_action; }

KeyboardAction EventKeyboard::getKeyboardAction() const { return keyboard_action; }

}  // namespace ov
