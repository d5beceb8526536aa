#include "screens/Pause.h"

#include <SFML/Window/Event.hpp>

#include "core/GameManager.h"
#include "core/LogManager.h"
#include "display/DisplayManager.h"
#include "platform/Platform.h"

namespace ov {

namespace {

/// Between two looks at the window while paused: short enough to resume at once, long
/// enough to leave the processor alone.
const int POLL_MILLISECONDS = 1;

/// Takes every event pending on the window; whether one of them ends the pause: a key press,
/// or a request to close the window, which also ends the game.
bool takePendingEvents(sf::Window& window) {
  LogManager& log_manager = LogManager::getInstance();
  bool ending = false;
  sf::Event window_event;
  while (window.pollEvent(window_event)) {
    if (window_event.type == sf::Event::KeyPressed) {
      log_manager.writeLog(10, "Pause::eventHandler(): Keypress (%d)", static_cast<int>(window_event.key.code));
      ending = true;
    } else if (window_event.type == sf::Event::Closed) {
      log_manager.writeLog(1, "Pause::eventHandler(): Window close event. Setting game over.");
      GameManager::getInstance().setGameOver(true);
      window.close();
      ending = true;
    }
  }
  return ending;
}

}  // namespace

Pause::Pause(KeyboardKey key) : pauseKey(key) {
  LogManager::getInstance().writeLog("Pause::Pause(): Pause enabled.  Press any other key to resume.");
  setSolidness(SPECTRAL);
  setType("Pause");
  registerInterest(KEYBOARD_EVENT);
}

int Pause::eventHandler(const Event* p_e) {
  LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(10, "Pause::eventHandler(): Got event");
  if (p_e->getType() != KEYBOARD_EVENT)
    return 0;
  if (static_cast<const EventKeyboard*>(p_e)->getKey() != pauseKey)
    return 1;
  log_manager.writeLog(1, "Pause::eventHandler(): Game paused.");
  sf::Window* p_window = DisplayManager::getInstance().getInputWindow();
  if (!p_window) {
    log_manager.writeLog(
        "Pause::eventHandler(): DisplayManager unexpectedly returned null window!  Cannot pause.");
    return 0;
  }
  bool ending = false;
  while (!ending) {
    ending = takePendingEvents(*p_window);
    platform::sleepMilliseconds(POLL_MILLISECONDS);
  }
  log_manager.writeLog(1, "Pause::eventHandler(): Game resumed.");
  return 1;
}

}  // namespace ov
