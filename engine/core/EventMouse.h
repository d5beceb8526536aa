#ifndef OV_EVENT_MOUSE_H
#define OV_EVENT_MOUSE_H

#include <cstdint>

#include <orvik/core/Event.h>
#include <orvik/world/Vector.h>

namespace ov {

const std::string MOUSE_EVENT = "ov-mouse";

enum class MouseAction : int32_t {
  UNDEFINED_MOUSE_ACTION = -1,
  CLICKED,
  PRESSED,
  MOVED,
};

enum class MouseButton : int32_t {
  UNDEFINED_MOUSE_BUTTON = -1,
  LEFT,
  RIGHT,
  MIDDLE,
};

/// A mouse click, a held button or a pointer move; the position is in character cells.
class EventMouse : public Event {
 public:
  EventMouse();

  /// Clicked (pressed this step), pressed (held down) or moved.
  ///@{
  void setMouseAction(MouseAction new_mouse_action);
  MouseAction getMouseAction() const;
  ///@}

  /// The button of a click or a held button; undefined for moves.
  ///@{
  void setMouseButton(MouseButton new_mouse_button);
  MouseButton getMouseButton() const;
  ///@}

  /// The pointer's position in cells from the window's top-left cell.
  ///@{
  void setMousePosition(Vector new_mouse_xy);
  Vector getMousePosition() const;
  ///@}

 private:
  MouseAction mouse_action = MouseAction::UNDEFINED_MOUSE_ACTION;
  MouseButton mouse_button = MouseButton::UNDEFINED_MOUSE_BUTTON;
  Vector mouse_xy;
};

}  // namespace ov

#endif
