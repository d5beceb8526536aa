#include "Game.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "core/RunFolder.h"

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
