#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/RunFolder.h>

#include "Game.h"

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
