#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/RunFolder.h>

#include "Game.h"

namespace {

/// Answers --help and --version without starting the game; true when it did. --terminal
/// plays in the terminal, as ORVIK_DISPLAY=terminal does, and --web in browsers; any other argument is ignored.
bool answerOption(int argc, char* argv[]) {
  if (argc < 2)
    return false;
  if (std::strcmp(argv[1], "--terminal") == 0) {
    setenv("ORVIK_DISPLAY", "terminal", 1);
    return false;
  }
  if (std::strcmp(argv[1], "--web") == 0) {
    setenv("ORVIK_DISPLAY", "web", 1);
    return false;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("sevra %s\n", SEVRA_VERSION);
    return true;
  }
  if (std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "Usage: sevra [--help | --version | --terminal | --web]\n"
        "Princess Sevra, a turn-based battle game: see sevra(6).\n"
        "Environment: ORVIK_CONFIG, ORVIK_DISPLAY, ORVIK_LOG, ORVIK_RECORD, ORVIK_REPLAY, ORVIK_ANNOUNCE_LOG.\n");
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (answerOption(argc, argv))
    return 0;
  ov::RunFolder run_folder = ov::RunFolder::enter("sevra");
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int started = game_manager.startUp();
  run_folder.report();
  if (started != 0)
    ov::LogManager::getInstance().writeLog("GameManager | startUp() error.");
  else
    play();
  game_manager.shutDown();
  return started == 0 ? 0 : 1;
}
