#ifndef OV_INPUT_MANAGER_H
#define OV_INPUT_MANAGER_H

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include "core/EventKeyboard.h"
#include "core/Manager.h"

namespace ov {

/// Turns what happens in the window into keyboard and mouse events, once per step: key
/// presses and releases, pointer moves and clicks, and the keys and mouse buttons being
/// held. Positions are in character cells. Closing the window ends the game.
class InputManager : public Manager {
 public:
  /// The one input manager, created on first use.
  static InputManager& getInstance();
  ~InputManager() override;

  /// Turns the window's key repeat off, so that a held key gives one press. 0, or -1 when
  /// the display manager is not started yet. In headless mode it reads no input.
  int startUp() override;

  /// Turns the window's key repeat back on.
  void shutDown() override;

  /// True for "ov-keyboard" and "ov-mouse".
  bool isValid(std::string event_type) const override;

  /// Empties the window's event queue and delivers an event for every key press and
  /// release, pointer move and click; then, while the window has the focus, one event per
  /// held mouse button and held key. A close request sets game over, closes the window and
  /// leaves the rest of the queue unread.
  void getInput();

  /// A keyboard event with the engine key of the window event's key; no action yet.
  EventKeyboard toEventKeyboard(sf::Event window_event) const;

 private:
  InputManager();
  void sendWindowEvent(const sf::Event& window_event) const;
  void sendKey(const sf::Event& window_event, KeyboardAction action) const;
  void sendMove(const sf::Event::MouseMoveEvent& move) const;
  void sendClick(const sf::Event::MouseButtonEvent& click) const;
  void sendHeldButtons(const sf::Window& window) const;
  void sendHeldKeys() const;
};

}  // namespace ov

#endif
