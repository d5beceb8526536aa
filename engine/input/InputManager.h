#ifndef OV_INPUT_MANAGER_H
#define OV_INPUT_MANAGER_H

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <bitset>
#include <memory>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/Manager.h>

namespace sf {
class Window;
}  // namespace sf

namespace ov {

class InputRecorder;
class InputReplayer;

/// Turns what happens in the window into keyboard and mouse events, once per step: key
/// presses and releases, pointer moves and clicks, and the keys and mouse buttons being
/// held. Positions are in character cells. Closing the window ends the game. With the
/// keyboard focus on, the keys that it takes go to it instead of the game.
///
/// With ORVIK_RECORD naming a file, every event delivered, every key press that ends a pause
/// and every close request is written to that file with the step at which it came. With
/// ORVIK_REPLAY naming a record, the events come from the record at their steps instead of
/// from the window, headless too; the window's close request still ends the game.
class InputManager : public Manager {
 public:
  /// What a look at the input during a pause found.
  enum class PauseEnd { NOT_YET, KEY, CLOSE, NO_WINDOW };

  /// The one input manager, created on first use.
  static InputManager& getInstance();
  ~InputManager() override;

  /// Turns the window's key repeat off, so that a held key gives one press, and starts
  /// recording or replaying when the environment asks for it. 0, or -1 when the display
  /// manager is not started yet. In headless mode it reads no window.
  int startUp() override;

  /// Turns the window's key repeat back on; ends recording and replaying.
  void shutDown() override;

  /// True for "ov-keyboard" and "ov-mouse".
  bool isValid(std::string event_type) const override;

  /// Empties the window's event queue and delivers an event for every key press and
  /// release, pointer move and click; then one event per held mouse button and held key. What
  /// is held, and where the pointer is, follows from the window's own events, so a frame
  /// asks the X server nothing; losing the focus lets go of everything, and gaining it reads
  /// what is held at that moment. A close request sets
  /// game over, closes the window and leaves the rest of the queue unread.
  void getInput();

  /// A keyboard event with the engine key of the window event's key; no action yet.
  EventKeyboard toEventKeyboard(sf::Event window_event) const;

  /// For a game held in a pause: one look at the window, taking every event pending there. A
  /// key press ends the pause, its window code in `window_key_code`; a close request ends the
  /// pause and the game, and closes the window. NO_WINDOW when there is no window to look at.
  /// A recording notes what ended the pause; a replay takes it from the record instead.
  PauseEnd takePauseInput(int& window_key_code);

  /// The seed for the random generator: the record's when replaying one that holds a seed,
  /// else `seed`. A recording notes the seed returned.
  int settleSeed(int seed);

 private:
  InputManager();
  void startRecordAndReplay();
  /// Takes the pending events of the window, or of the front end where there is none, sending them on or dropping them; false when a close
  /// request, or the window destroyed or closed, ended the game, leaving the rest of the queue
  /// unread.
  bool takeWindowEvents(sf::Window* p_window, bool send);
  void replayInput();
  PauseEnd replayPauseEnd(int& window_key_code);
  void closeGame();
  /// `shift`: the window says a Shift key is held with this key, as a terminal's back-tab does
  /// without any Shift event of its own.
  void deliver(EventKeyboard& keyboard_event, bool shift = false) const;
  void deliver(EventMouse& mouse_event) const;
  void sendWindowEvent(const sf::Event& window_event) const;
  void sendKey(const sf::Event& window_event, KeyboardAction action) const;
  void sendMove(const sf::Event::MouseMoveEvent& move) const;
  void sendClick(const sf::Event::MouseButtonEvent& click) const;
  /// The X server repeats a held key as a release and a press. The window drops such a pair
  /// when both have arrived, but a release read before its press slips through. So a press of
  /// a key whose press was taken and not yet its release, and a release of a key still down,
  /// are repeats. A terminal sends a key's release only after its press, never for a repeat.
  bool isKeyRepeat(const sf::Event& window_event) const;
  /// Follows what is held, and where the pointer is, from every window event taken.
  void noteHeld(const sf::Event& window_event, const sf::Window* p_window);
  /// Asks the X server what is held, for a window that has just gained the focus.
  void readHeld(const sf::Window& window);
  void sendHeldButtons() const;
  void sendHeldKeys() const;

  std::unique_ptr<InputRecorder> recorder;
  std::unique_ptr<InputReplayer> replayer;
  std::bitset<sf::Keyboard::KeyCount> held_keys;
  /// Keys whose press came from the window since the focus came, and not yet their release;
  /// unlike `held_keys`, not the keys found held when the focus came.
  std::bitset<sf::Keyboard::KeyCount> pressed_keys;
  std::bitset<sf::Mouse::ButtonCount> held_buttons;
  sf::Vector2i pointer;
};

}  // namespace ov

#endif
