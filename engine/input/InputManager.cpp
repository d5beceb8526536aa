#include "input/InputManager.h"

#include <SFML/Window/Mouse.hpp>

#include "core/Config.h"
#include "core/EventMouse.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "display/DisplayManager.h"
#include "input/KeyMapping.h"

namespace ov {

namespace {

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

Vector toSpaces(int x, int y) {
  return pixelsToSpaces(Vector(static_cast<float>(x), static_cast<float>(y)));
}

}  // namespace

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
  static InputManager instance;
  return instance;
}

int InputManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  if (Config::getInstance().getHeadless()) {
    log_manager.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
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
      log_manager.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
    } else {
      log_manager.writeLog(
          "InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! "
          "Cannot disable keyboard repeat.");
    }
  }
  Manager::startUp();
  log_manager.writeLog(5, "InputManager::startUp(): successfully started.");
  return 0;
}

void InputManager::shutDown() {
  LogManager& log_manager = LogManager::getInstance();
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (p_window) {
    p_window->setKeyRepeatEnabled(true);
    log_manager.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
  }
  Manager::shutDown();
  log_manager.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(std::string event_type) const {
  return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

void InputManager::getInput() {
  if (Config::getInstance().getHeadless())
    return;
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (!p_window) {
    LogManager::getInstance().writeLog(
        "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
    return;
  }
  sf::Event window_event;
  while (p_window->pollEvent(window_event)) {
    if (window_event.type == sf::Event::Closed) {
      LogManager::getInstance().writeLog(
          1, "InputManager::getInput(): Window close event. Setting game over.");
      GameManager::getInstance().setGameOver(true);
      p_window->close();
      return;
    }
    sendWindowEvent(window_event);
  }
  // The keyboard and buttons are polled system-wide: unfocused, they belong to another program.
  if (!p_window->hasFocus())
    return;
  sendHeldButtons(*p_window);
  sendHeldKeys();
}

EventKeyboard InputManager::toEventKeyboard(sf::Event window_event) const {
  EventKeyboard keyboard_event;
  keyboard_event.setKey(toKeyboardKey(window_event.key.code));
  LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                     static_cast<char>(keyboard_event.getKey()),
                                     static_cast<int>(window_event.key.code));
  return keyboard_event;
}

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
  onEvent(&keyboard_event);
}

void InputManager::sendMove(const sf::Event::MouseMoveEvent& move) const {
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::MOVED);
  mouse_event.setMousePosition(toSpaces(move.x, move.y));
  onEvent(&mouse_event);
}

void InputManager::sendClick(const sf::Event::MouseButtonEvent& click) const {
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::CLICKED);
  mouse_event.setMouseButton(toMouseButton(click.button));
  mouse_event.setMousePosition(toSpaces(click.x, click.y));
  onEvent(&mouse_event);
}

void InputManager::sendHeldButtons(const sf::Window& window) const {
  sf::Vector2i pointer = sf::Mouse::getPosition(window);
  EventMouse mouse_event;
  mouse_event.setMouseAction(MouseAction::PRESSED);
  mouse_event.setMousePosition(toSpaces(pointer.x, pointer.y));
  for (const auto& [window_button, button] : MOUSE_BUTTONS) {
    if (!sf::Mouse::isButtonPressed(window_button))
      continue;
    mouse_event.setMouseButton(button);
    onEvent(&mouse_event);
  }
}

void InputManager::sendHeldKeys() const {
  for (const KeyPair& pair : heldKeys()) {
    if (!sf::Keyboard::isKeyPressed(pair.window_key))
      continue;
    EventKeyboard keyboard_event;
    keyboard_event.setKey(pair.key);
    keyboard_event.setKeyboardAction(KeyboardAction::KEY_DOWN);
    onEvent(&keyboard_event);
  }
}

}  // namespace ov
