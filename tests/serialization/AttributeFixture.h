#ifndef OV_TEST_ATTRIBUTE_FIXTURE_H
#define OV_TEST_ATTRIBUTE_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include <orvik/core/LogManager.h>

#include "world/WorldFixture.h"

namespace ovtest {

/// A started headless world whose tests read back the lines an action writes at a level.
class AttributeTest : public WorldTest {
 protected:
  /// The messages written while `action` runs with the log at `level`.
  std::vector<std::string> logged(int level, const std::function<void()>& action) {
    ov::LogManager::getInstance().setLogLevel(level);
    markLog();
    action();
    ov::LogManager::getInstance().setLogLevel(0);
    return newMessages();
  }
};

}  // namespace ovtest

#endif
