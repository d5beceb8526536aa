/*
 * Surrounds a test with an engine of its own: the constructor names the configuration file,
 * startEngine() fills it before start-up, and the destructor stops a running engine while the log
 * and folder members still exist.
 */
#include "support/Engine.h"

#include <cstdlib>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>

namespace ovtest {

EngineTest::EngineTest() { setenv("ORVIK_CONFIG", dir.file("ov-config.txt").c_str(), 1); }

EngineTest::~EngineTest() {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  if (game_manager.isStarted())
    game_manager.shutDown();
  unsetenv("ORVIK_CONFIG");
}

int EngineTest::startEngine(const std::string& config) {
  dir.write("ov-config.txt", config);
  int result = ov::GameManager::getInstance().startUp();
  ov::LogManager::getInstance().setFlush(true);
  return result;
}

}  // namespace ovtest
