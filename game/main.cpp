#include "Game.h"
#include "GameStart.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "display/DisplayManager.h"
#include "screens/Pause.h"
#include "screens/Splash.h"

namespace {

/// False once the player has closed the window: nothing of the game may run after that. A
/// headless game has no window to close and plays on.
bool windowOpen() {
  if (ov::Config::getInstance().getHeadless())
    return true;
  sf::Window* p_window = ov::DisplayManager::getInstance().getInputWindow();
  return p_window && p_window->isOpen();
}

void play() {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  ov::LogManager::getInstance().setFlush(true);
  ov::splash();
  if (!windowOpen())
    return;
  if (sf::Window* p_window = ov::DisplayManager::getInstance().getInputWindow())
    p_window->setMouseCursorVisible(true);
  new ov::Pause(ov::KeyboardKey::F10);
  loadResources();
  new GameStart;
  game_manager.run();
}

}  // namespace

int main() {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  if (game_manager.startUp() != 0)
    ov::LogManager::getInstance().writeLog("GameManager | startUp() error.");
  else
    play();
  game_manager.shutDown();
  return 0;
}
