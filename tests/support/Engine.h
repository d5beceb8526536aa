#ifndef OV_TEST_ENGINE_H
#define OV_TEST_ENGINE_H

#include <gtest/gtest.h>

#include <string>

#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/VirtualTime.h"

namespace ovtest {

/// A test with its own configuration file, log file and virtual time. `startEngine` starts
/// the game manager with the given configuration text; the engine is shut down after the
/// test when it was started.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// Writes `config` (file contents) to the configuration file, starts the engine and turns
  /// log flushing on, as games do; the game manager's start-up result.
  int startEngine(const std::string& config = "headless:true,\n");

  TempDir dir;
  LogFile log;
  VirtualTime time;
};

}  // namespace ovtest

#endif
