#include <orvik/screens/Pause.h>

#include <orvik/core/LogManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

/// Between two looks at the window while paused: short enough to resume at once, long
/// enough to leave the processor alone.
const int POLL_MILLISECONDS = 1;

/// Looks at the input, after the look already made, until a key press or a close request
/// ends the pause, or the program is asked to stop; a short wait follows every look.
InputManager::PauseEnd holdUntilResumed(InputManager::PauseEnd end, int& window_key_code) {
  platform::sleepMilliseconds(POLL_MILLISECONDS);
  while (end == InputManager::PauseEnd::NOT_YET && platform::stopSignal() == 0) {
    end = InputManager::getInstance().takePauseInput(window_key_code);
    platform::sleepMilliseconds(POLL_MILLISECONDS);
  }
  return end;
}

}  // namespace

Pause::Pause(KeyboardKey key) : pauseKey(key) {
  LogManager::getInstance().writeLog("Pause::Pause(): Pause enabled.  Press any other key to resume.");
  setSolidness(Solidness::SPECTRAL);
  setType("Pause");
  registerInterest(KEYBOARD_EVENT);
}

int Pause::eventHandler(const Event* p_e) {
  LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DEBUG, "Pause::eventHandler(): Got event");
  if (p_e->getType() != KEYBOARD_EVENT)
    return 0;
  if (static_cast<const EventKeyboard*>(p_e)->getKey() != pauseKey)
    return 1;
  log_manager.writeLog(LogLevel::MILESTONE, "Pause::eventHandler(): Game paused.");
  int window_key_code = 0;
  InputManager::PauseEnd end = InputManager::getInstance().takePauseInput(window_key_code);
  if (end == InputManager::PauseEnd::NO_WINDOW) {
    log_manager.writeLog(
        "Pause::eventHandler(): DisplayManager unexpectedly returned null window!  Cannot pause.");
    return 0;
  }
  end = holdUntilResumed(end, window_key_code);
  if (end == InputManager::PauseEnd::KEY)
    log_manager.writeLog(LogLevel::DEBUG, "Pause::eventHandler(): Keypress (%d)", window_key_code);
  else if (end == InputManager::PauseEnd::CLOSE)
    log_manager.writeLog(LogLevel::MILESTONE,
                         "Pause::eventHandler(): Window close event. Setting game over.");
  log_manager.writeLog(LogLevel::MILESTONE, "Pause::eventHandler(): Game resumed.");
  return 1;
}

}  // namespace ov
