/*
 * Feeds keyboard and mouse events to the game from the window, from a front end standing in for
 * it, or from a replayed record. A live getInput() first drains the pending events through
 * takeWindowEvents(), which updates the held keys, buttons and pointer, and then sends events for
 * what is still held. Both deliver() overloads write to the recorder before passing an event on,
 * so a record also contains the held events and a replay need not produce them. Close requests
 * from either source end in closeGame().
 */
#include <orvik/input/InputManager.h>

#include <cmath>

#include <SFML/Window/Mouse.hpp>

#include <orvik/access/KeyboardFocus.h>
#include <orvik/core/Config.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/display/FrontEnd.h>
#include <orvik/input/InputRecorder.h>
#include <orvik/input/InputReplayer.h>
#include <orvik/input/KeyMapping.h>
#include <orvik/platform/FileStamp.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

const char* const CLOSE_MESSAGE = "InputManager::getInput(): Window close event. Setting game over.";

// The order is the one in which sendHeldButtons() reports buttons. A button missing here clicks as
// UNDEFINED_MOUSE_BUTTON and sends no held event.
const std::pair<sf::Mouse::Button, MouseButton> MOUSE_BUTTONS[] = {
    {sf::Mouse::Left, MouseButton::LEFT},
    {sf::Mouse::Right, MouseButton::RIGHT},
    {sf::Mouse::Middle, MouseButton::MIDDLE},
};

MouseButton toMouseButton(sf::Mouse::Button window_button) {
  for (const auto& [window, engine] : MOUSE_BUTTONS)
    if (window == window_button)
      return engine;
  return MouseButton::UNDEFINED_MOUSE_BUTTON;
}

/// The position in cells of a window pixel, through the window's fitting: outside the grid in
/// the bars around the picture. A front end's pointer is the centre of its cell, which whole
/// pixels can only come near.
Vector toSpaces(int x, int y) {
  DisplayManager& display_manager = DisplayManager::getInstance();
  Vector spaces = pixelsToSpaces(display_manager.windowToPixels(x, y));
  // Only a front end's position is snapped: 12.46 becomes floor(12.46) + 0.5 = 12.5. With a
  // window, or with neither, the exact fraction is kept.
  if (display_manager.getInputWindow() || !display_manager.getFrontEnd())
    return spaces;
  return Vector(std::floor(spaces.getX()) + 0.5f, std::floor(spaces.getY()) + 0.5f);
}

/// The value of an environment variable that is set and not empty, else null.
const char* fileFromEnvironment(const char* name) {
  const char* value = platform::environment(name);
  return value && *value ? value : nullptr;
}

/// The chosen front end, the window's or the terminal's; null in headless mode.
FrontEnd* frontEnd() { return DisplayManager::getInstance().getFrontEnd(); }

/// Whether there is a window or a front end standing in for it to take events from.
bool hasInput(const sf::Window* p_window) { return p_window || frontEnd(); }

bool nextEvent(sf::Window* p_window, sf::Event& event) {
  if (p_window)
    return p_window->pollEvent(event);
  FrontEnd* p_front_end = frontEnd();
  return p_front_end && p_front_end->pollEvent(event);
}

/// Whether the window, or the front end in its place, has been closed or destroyed.
bool inputClosed(const sf::Window* p_window) {
  if (DisplayManager::getInstance().watchWindow())
    return true;
  if (p_window)
    return !p_window->isOpen();
  FrontEnd* p_front_end = frontEnd();
  return p_front_end && p_front_end->isClosed();
}

// Compares stamps, not names. When either stamp cannot be had, the files count as different and
// recording goes ahead.
bool sameFile(const char* one, const char* other) {
  FileStamp one_stamp;
  FileStamp other_stamp;
  return platform::fileStamp(one, one_stamp) && platform::fileStamp(other, other_stamp) &&
         one_stamp == other_stamp;
}

}  // namespace

InputManager::InputManager() { setType("InputManager"); }

// Defined here, where InputRecorder and InputReplayer are complete types, because the unique_ptr
// members cannot delete the classes that the header only forward-declares.
InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
  static InputManager instance;
  return instance;
}

int InputManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  // Headless start-up needs no DisplayManager and skips the already-started check, yet still runs
  // the steps after this branch, so a replay can supply input without a window.
  if (Config::getInstance().getHeadless()) {
    log_manager.writeLog(LogLevel::MILESTONE,
                         "InputManager::startUp(): not doing input since in headless mode.");
  } else {
    if (isStarted()) {
      log_manager.writeLog("InputManager::startUp(): Already started.");
      return 0;
    }
    DisplayManager& display_manager = DisplayManager::getInstance();
    if (!display_manager.isStarted()) {
      log_manager.writeLog(
          "InputManager::startUp(): Error starting InputManager. DisplayManager must be "
          "started first.");
      return -1;
    }
    sf::Window* p_window = display_manager.getInputWindow();
    if (p_window) {
      p_window->setKeyRepeatEnabled(false);
      log_manager.writeLog(LogLevel::SETTING, "InputManager::startUp(): Keyboard repeated disabled.");
    } else if (!display_manager.getFrontEnd()) {
      log_manager.writeLog(
          "InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! "
          "Cannot disable keyboard repeat.");
    }
  }
  held_keys.reset();
  pressed_keys.reset();
  held_buttons.reset();
  startRecordAndReplay();
  Manager::startUp();
  log_manager.writeLog(LogLevel::DETAIL, "InputManager::startUp(): successfully started.");
  return 0;
}

void InputManager::shutDown() {
  LogManager& log_manager = LogManager::getInstance();
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (p_window) {
    p_window->setKeyRepeatEnabled(true);
    log_manager.writeLog(LogLevel::SETTING, "InputManager::shutDown(): Keyboard repeat enabled.");
  }
  recorder.reset();
  replayer.reset();
  Manager::shutDown();
  log_manager.writeLog(LogLevel::DETAIL, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(std::string event_type) const {
  return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

void InputManager::startRecordAndReplay() {
  // A headless startUp() can get here twice. Building a second recorder would empty the file
  // already being written, so an existing recorder or replayer is kept.
  if (recorder || replayer)
    return;
  const char* replay_file = fileFromEnvironment("ORVIK_REPLAY");
  const char* record_file = fileFromEnvironment("ORVIK_RECORD");
  if (replay_file)
    replayer = std::make_unique<InputReplayer>(replay_file);
  if (!record_file)
    return;
  // Opening the record for writing would empty the very file being replayed, so the replay wins
  // and no recorder is made.
  if (replay_file && sameFile(record_file, replay_file)) {
    LogManager::getInstance().writeLog(
        "InputManager::startUp(): Warning! ORVIK_RECORD names the record being replayed, '%s'; not "
        "recording.",
        record_file);
    return;
  }
  recorder = std::make_unique<InputRecorder>(record_file);
  // Covers both a file that could not be opened and one whose first line could not be written. The
  // other methods then need only a null check before they record.
  if (!recorder->isRecording())
    recorder.reset();
}

void InputManager::getInput() {
  if (replayer) {
    replayInput();
    return;
  }
  if (Config::getInstance().getHeadless())
    return;
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (!hasInput(p_window)) {
    LogManager::getInstance().writeLog(
        "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
    return;
  }
  if (!takeWindowEvents(p_window, true))
    return;
  // Held events follow the queue, so they reflect its last state: a key pressed and released
  // within one frame sends KEY_PRESSED and KEY_RELEASED but no KEY_DOWN.
  sendHeldButtons();
  sendHeldKeys();
}

bool InputManager::takeWindowEvents(sf::Window* p_window, bool send) {
  if (inputClosed(p_window)) {
    LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s", CLOSE_MESSAGE);
    closeGame();
    return false;
  }
  sf::Event window_event;
  while (nextEvent(p_window, window_event)) {
    if (window_event.type == sf::Event::Closed) {
      LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s", CLOSE_MESSAGE);
      closeGame();
      return false;
    }
    // Repeats are dropped before noteHeld(), since isKeyRepeat() compares the event with the state
    // left by earlier events; noting a press first would make a fresh press look like a repeat.
    if (isKeyRepeat(window_event))
      continue;
    noteHeld(window_event, p_window);
    if (send)
      sendWindowEvent(window_event);
  }
  return true;
}

// Window events are still taken during a replay, but with `send` false: they keep the held state
// current and let a close request through, while the game receives the record's events alone. The
// loop runs until next() has nothing more for this run and step, so one frame can deliver several
// entries.
void InputManager::replayInput() {
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (hasInput(p_window) && !takeWindowEvents(p_window, false))
    return;
  for (const RecordEntry* p_entry = replayer->next(); p_entry; p_entry = replayer->next()) {
    switch (p_entry->kind) {
      case RecordEntry::Kind::KEY: {
        EventKeyboard keyboard_event = p_entry->keyboard;
        deliver(keyboard_event);
        break;
      }
      case RecordEntry::Kind::MOUSE: {
        EventMouse mouse_event = p_entry->pointer;
        deliver(mouse_event);
        break;
      }
      // A resume belongs to takePauseInput(); met here, the game has parted from the record.
      // stop() drops the remaining entries, so the following next() gives null and ends the loop.
      case RecordEntry::Kind::RESUME:
        replayer->stop("the game is not paused for this resume");
        break;
      case RecordEntry::Kind::CLOSE:
        LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s", CLOSE_MESSAGE);
        replayer->endWithClose();
        closeGame();
        return;
    }
  }
  if (replayer->isOver())
    GameManager::getInstance().setGameOver(true);
}

// Pending events update the held state but are not delivered. In live play a key kept down after
// ending the pause can therefore reach the game as KEY_DOWN without a KEY_PRESSED before it.
// `window_key_code` is written only when the answer is KEY.
InputManager::PauseEnd InputManager::takePauseInput(int& window_key_code) {
  if (replayer)
    return replayPauseEnd(window_key_code);
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (!hasInput(p_window))
    return PauseEnd::NO_WINDOW;
  if (inputClosed(p_window)) {
    closeGame();
    return PauseEnd::CLOSE;
  }
  PauseEnd end = PauseEnd::NOT_YET;
  sf::Event window_event;
  while (nextEvent(p_window, window_event)) {
    if (window_event.type == sf::Event::Closed) {
      closeGame();
      return PauseEnd::CLOSE;
    }
    if (isKeyRepeat(window_event))
      continue;
    noteHeld(window_event, p_window);
    // Only the first press counts, but the loop goes on to empty the queue, so that later releases
    // are noted before the game resumes. A Closed event further back still turns the answer into
    // CLOSE, and no resume is recorded then.
    if (window_event.type == sf::Event::KeyPressed && end == PauseEnd::NOT_YET) {
      end = PauseEnd::KEY;
      window_key_code = static_cast<int>(window_event.key.code);
    }
  }
  if (end == PauseEnd::KEY && recorder)
    recorder->write(RecordEntry::resume(window_key_code));
  return end;
}

// Never answers NOT_YET: the record is asked once, and without a resume or close entry for this
// run and step the replay stops and the pause ends with the Unknown key.
InputManager::PauseEnd InputManager::replayPauseEnd(int& window_key_code) {
  const RecordEntry* p_entry = replayer->next();
  if (p_entry && p_entry->kind == RecordEntry::Kind::CLOSE) {
    replayer->endWithClose();
    closeGame();
    return PauseEnd::CLOSE;
  }
  if (p_entry && p_entry->kind == RecordEntry::Kind::RESUME) {
    window_key_code = p_entry->window_key_code;
  } else {
    replayer->stop("the record does not say how the pause here ended; the game goes on");
    window_key_code = sf::Keyboard::Unknown;
  }
  if (recorder)
    recorder->write(RecordEntry::resume(window_key_code));
  return PauseEnd::KEY;
}

// getSeed() leaves `seed` alone when the record has none, so its answer can be ignored. The
// recorder comes second, to note the seed really used. A recording needs this call before its
// first entry, because a replay stops at a seed line that follows one.
int InputManager::settleSeed(int seed) {
  if (replayer)
    replayer->getSeed(seed);
  if (recorder)
    recorder->writeSeed(seed);
  return seed;
}

void InputManager::closeGame() {
  if (recorder)
    recorder->write(RecordEntry::close());
  GameManager::getInstance().setGameOver(true);
  if (sf::Window* p_window = DisplayManager::getInstance().getInputWindow())
    p_window->close();
}

void InputManager::deliver(EventKeyboard& keyboard_event, bool shift) const {
  if (recorder)
    recorder->write(RecordEntry::key(keyboard_event));
  if (KeyboardFocus::getInstance().takeKey(keyboard_event, shift))
    return;
  onEvent(&keyboard_event);
}

void InputManager::deliver(EventMouse& mouse_event) const {
  if (recorder)
    recorder->write(RecordEntry::mouse(mouse_event));
  onEvent(&mouse_event);
}

EventKeyboard InputManager::toEventKeyboard(sf::Event window_event) const {
  EventKeyboard keyboard_event;
  keyboard_event.setKey(toKeyboardKey(window_event.key.code));
  LogManager::getInstance().writeLog(
      LogLevel::TRACE, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
      static_cast<char>(keyboard_event.getKey()), static_cast<int>(window_event.key.code));
  return keyboard_event;
}

// Mouse button releases and focus changes fall to the default: they send no event here and matter
// only to noteHeld().
void InputManager::sendWindowEvent(const sf::Event& window_event) const {
  switch (window_event.type) {
    case sf::Event::KeyPressed:
      sendKey(window_event, KeyboardAction::KEY_PRESSED);
      break;
    case sf::Event::KeyReleased:
      sendKey(window_event, KeyboardAction::KEY_RELEASED);
      break;
    case sf::Event::MouseMoved:
      sendMove(window_event.mouseMove);
      break;
    case sf::Event::MouseButtonPressed:
      sendClick(window_event.mouseButton);
      break;
    default:
      break;
  }
}

void InputManager::sendKey(const sf::Event& window_event, KeyboardAction action) const {
  EventKeyboard keyboard_event = toEventKeyboard(window_event);
  keyboard_event.setKeyboardAction(action);
  deliver(keyboard_event, window_event.key.shift);
}

void InputManager::sendMove(const sf::Event::MouseMoveEvent& move) const {
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::MOVED);
  mouse_event.setMousePosition(toSpaces(move.x, move.y));
  deliver(mouse_event);
}

void InputManager::sendClick(const sf::Event::MouseButtonEvent& click) const {
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::CLICKED);
  mouse_event.setMouseButton(toMouseButton(click.button));
  mouse_event.setMousePosition(toSpaces(click.x, click.y));
  deliver(mouse_event);
}

// Only keys listed by heldKeys() are asked for; the rest stay off. `pressed_keys` is left
// untouched, so a key found held here does not make its next press look like a repeat.
// getPosition() is given the window so that the pointer is in the same window pixels as the mouse
// events.
void InputManager::readHeld(const sf::Window& window) {
  held_keys.reset();
  for (const KeyPair& pair : heldKeys())
    held_keys.set(pair.window_key, sf::Keyboard::isKeyPressed(pair.window_key));
  for (const auto& [window_button, button] : MOUSE_BUTTONS)
    held_buttons.set(window_button, sf::Mouse::isButtonPressed(window_button));
  pointer = sf::Mouse::getPosition(window);
}

bool InputManager::isKeyRepeat(const sf::Event& window_event) const {
  const bool press = window_event.type == sf::Event::KeyPressed;
  if (!press && window_event.type != sf::Event::KeyReleased)
    return false;
  const sf::Keyboard::Key code = window_event.key.code;
  // SFML gives an unrecognised key the code Unknown, which is -1. Such a code has no bit, and
  // std::bitset::test() throws for an index out of range, so it is never treated as a repeat.
  if (code < 0 || code >= sf::Keyboard::KeyCount)
    return false;
  if (press)
    return pressed_keys.test(code);
  // Say a held key arrives as press, release, press, and the release is read while the key is
  // still down. The first press sets the bit, the release is dropped because the keyboard still
  // reports the key down, and the second press is dropped because the bit is still set. Without a
  // window the keyboard is not asked, so releases pass.
  return DisplayManager::getInstance().getInputWindow() && sf::Keyboard::isKeyPressed(code);
}

void InputManager::noteHeld(const sf::Event& window_event, const sf::Window* p_window) {
  switch (window_event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
      if (window_event.key.code >= 0 && window_event.key.code < sf::Keyboard::KeyCount) {
        held_keys.set(window_event.key.code, window_event.type == sf::Event::KeyPressed);
        pressed_keys.set(window_event.key.code, window_event.type == sf::Event::KeyPressed);
      }
      break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
      pointer = sf::Vector2i(window_event.mouseButton.x, window_event.mouseButton.y);
      if (window_event.mouseButton.button < sf::Mouse::ButtonCount)
        held_buttons.set(window_event.mouseButton.button, window_event.type == sf::Event::MouseButtonPressed);
      break;
    case sf::Event::MouseMoved:
      pointer = sf::Vector2i(window_event.mouseMove.x, window_event.mouseMove.y);
      break;
    case sf::Event::LostFocus:
      // Releases made while another window has the focus do not arrive here, so bits kept would
      // leave keys and buttons held after they were let go.
      held_keys.reset();
      pressed_keys.reset();
      held_buttons.reset();
      break;
    case sf::Event::GainedFocus:
      if (p_window)
        readHeld(*p_window);
      break;
    default:
      break;
  }
}

void InputManager::sendHeldButtons() const {
  if (held_buttons.none())
    return;
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::PRESSED);
  mouse_event.setMousePosition(toSpaces(pointer.x, pointer.y));
  for (const auto& [window_button, button] : MOUSE_BUTTONS) {
    if (!held_buttons.test(window_button))
      continue;
    mouse_event.setMouseButton(button);
    deliver(mouse_event);
  }
}

void InputManager::sendHeldKeys() const {
  if (held_keys.none())
    return;
  for (const KeyPair& pair : heldKeys()) {
    if (!held_keys.test(pair.window_key))
      continue;
    EventKeyboard keyboard_event;
    keyboard_event.setKey(pair.key);
    keyboard_event.setKeyboardAction(KeyboardAction::KEY_DOWN);
    deliver(keyboard_event);
  }
}

}  // namespace ov
