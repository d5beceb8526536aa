#include <SFML/Graphics/Image.hpp>

#include "Game.h"
#include "GameStart.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "core/RunFolder.h"
#include "display/DisplayManager.h"
#include "screens/Pause.h"
#include "screens/Splash.h"

namespace {

/// False once the player has closed the window: nothing of the game may run after that. A
/// headless game has no window to close and plays on.
bool windowOpen() {
  if (ov::Config::getInstance().getHeadless())
    return true;
  sf::RenderWindow* p_window = ov::DisplayManager::getInstance().getWindow();
  return p_window && p_window->isOpen();
}

/// The crown beside the window's title and in the task bar.
void showIcon() {
  sf::RenderWindow* p_window = ov::DisplayManager::getInstance().getWindow();
  sf::Image icon;
  if (p_window && icon.loadFromFile("sevra.png"))
    p_window->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

void play() {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  ov::LogManager::getInstance().setFlush(true);
  showIcon();
  ov::splash();
  if (!windowOpen())
    return;
  if (sf::RenderWindow* p_window = ov::DisplayManager::getInstance().getWindow())
    p_window->setMouseCursorVisible(true);
  new ov::Pause(ov::KeyboardKey::F10);
  loadResources();
  new GameStart;
  game_manager.run();
}

}  // namespace

int main() {
  ov::RunFolder run_folder = ov::RunFolder::enter("sevra");
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int started = game_manager.startUp();
  run_folder.report();
  if (started != 0)
    ov::LogManager::getInstance().writeLog("GameManager | startUp() error.");
  else
    play();
  game_manager.shutDown();
  return 0;
}
