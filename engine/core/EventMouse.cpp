/*
 * Carries a mouse action, button and position, each set on its own without a check that they fit
 * together.
 */
#include <orvik/core/EventMouse.h>

namespace ov {

EventMouse::EventMouse() { setType(MOUSE_EVENT); }

// Leaves the button alone, so an event reused for a move keeps its earlier button.
void EventMouse::setMouseAction(MouseAction new_mouse_action) { mouse_action = new_mouse_action; }

MouseAction EventMouse::getMouseAction() const { return mouse_action; }

void EventMouse::setMouseButton(MouseButton new_mouse_button) { mouse_button = new_mouse_button; }

MouseButton EventMouse::getMouseButton() const { return mouse_button; }

void EventMouse::setMousePosition(Vector new_mouse_xy) { mouse_xy = new_mouse_xy; }

Vector EventMouse::getMousePosition() const { return mouse_xy; }

}  // namespace ov
