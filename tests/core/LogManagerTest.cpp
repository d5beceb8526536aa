#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "core/LogManager.h"
#include "support/LogFile.h"

namespace {

TEST(LogManagerTest, LinesCarryTimeAndStepCountRightAligned) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  EXPECT_EQ(log_manager.writeLog("Phase | end turn."), 17);
  EXPECT_EQ(log_manager.writeLog("value %d and %s", 42, "text"), 17);
  log_manager.shutDown();
  auto lines = log.rawLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 Phase \| end turn\.)")))
      << lines[0];
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"Phase | end turn.", "value 42 and text"}));
}

TEST(LogManagerTest, LevelledLinesAreDroppedAtLevelZero) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  EXPECT_EQ(log_manager.writeLog(1, "dropped"), 0);
  EXPECT_EQ(log_manager.writeLog(0, "kept"), 4);
  log_manager.shutDown();
  EXPECT_EQ(log.messages(), std::vector<std::string>{"kept"});
}

TEST(LogManagerTest, FlushingPutsEveryLineInTheFileAtOnce) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  log_manager.setFlush(true);
  log_manager.writeLog("first");
  EXPECT_EQ(log.messages(), std::vector<std::string>{"first"});
  log_manager.writeLog("second");
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"first", "second"}));
  log_manager.shutDown();
}

TEST(LogManagerTest, StartingTwiceFailsAndAMissingFolderFails) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  EXPECT_EQ(log_manager.startUp(), -1);
  log_manager.shutDown();
  EXPECT_EQ(log.messages(),
            std::vector<std::string>{"LogManager::startup(): Warning! LogManager already started."});

  setenv("ORVIK_LOG", "/nonexistent-folder/orvik.log", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(log_manager.startUp(), -1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("    0 LogManager::startup(): Warning! Unable to open file "
                     "'/nonexistent-folder/orvik.log'.\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(log_manager.isStarted());
}

TEST(LogManagerTest, TimeStringHasTheClockForm) {
  EXPECT_TRUE(std::regex_match(ov::getTimeString(), std::regex(R"(\d\d:\d\d:\d\d)")));
}

}  // namespace
