/*
 * Drives the log singleton through cycles of starting, writing and shutting down, then compares
 * the text that reached the file or standard error. The tests share one instance, so each one that
 * starts it also shuts it down, or the next startUp would be refused. Lines are checked either
 * raw, with their time and step prefix, or as bare messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <orvik/core/LogManager.h>

#include "support/Command.h"
#include "support/LogFile.h"

namespace {

TEST(LogManagerTest, LinesCarryTimeAndStepCountRightAligned) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  // The result counts the message after formatting and without the prefix: "Phase | end turn." and
  // "value 42 and text" both have 17 characters.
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
  // A line above the current level returns 0 and leaves no trace, while a line at level 0 returns
  // its length, 4 for "kept".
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
  // The file is read while the log is still open. Without flushing, the line could still sit in a
  // buffer here.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"first"});
  log_manager.writeLog("second");
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"first", "second"}));
  log_manager.shutDown();
}

// Work that throws while its lines are collected leaves the log as it was: the lines after it
// reach the file at their level, and none goes to the collector, whose messages are gone.
TEST(LogManagerTest, CollectingLinesGivesTheFileBackWhenTheWorkThrows) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  // The exception passes through collectLines to its caller, so the log has to be restored on that
  // path as well as on a normal return.
  EXPECT_THROW(log_manager.collectLines([&] {
    log_manager.writeLog("collected");
    throw std::runtime_error("the work failed");
  }),
               std::runtime_error);
  log_manager.writeLog(1, "dropped at level 0");
  log_manager.writeLog("after");
  log_manager.shutDown();
  EXPECT_EQ(log.messages(), std::vector<std::string>{"after"});
}

TEST(LogManagerTest, StartingTwiceFails) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  // The refused second start leaves the first session running: its warning lands in the same file,
  // and one shutDown is enough.
  EXPECT_EQ(log_manager.startUp(), -1);
  log_manager.shutDown();
  EXPECT_EQ(log.messages(),
            std::vector<std::string>{"LogManager::startup(): Warning! LogManager already started."});
}

// A log that cannot be written must not stop the program nor flood the terminal: it is
// reported once on standard error, then lines go nowhere.
TEST(LogManagerTest, ALogThatCannotBeWrittenIsReportedOnceAndTheRestDropped) {
  struct Case {
    const char* file;
    std::string report;
  };
  // The two paths fail at different moments. The first cannot be opened, so startUp reports it;
  // /dev/full opens normally and refuses the data, so the report comes from writeLog.
  const Case cases[] = {
      {"/nonexistent-folder/orvik.log",
       "LogManager::startup(): Warning! Unable to open file '/nonexistent-folder/orvik.log'."},
      {"/dev/full",
       "LogManager::writeLog(): Warning! Unable to write to file '/dev/full' (No space left on device)."},
  };
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  // With buffering, a write to /dev/full would fail only once the buffer is pushed out; flushing
  // brings the error to the line that caused it.
  log_manager.setFlush(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    setenv("ORVIK_LOG", c.file, 1);
    testing::internal::CaptureStderr();
    // Starting succeeds even when the file cannot be opened, so callers need no special case for a
    // missing log.
    EXPECT_EQ(log_manager.startUp(), 0);
    EXPECT_TRUE(log_manager.isStarted());
    log_manager.writeLog("first");
    log_manager.writeLog("second");
    log_manager.shutDown();
    std::vector<std::string> lines = ovtest::linesOf(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 (.*))"))) << lines[0];
    // The text starts at offset 14: eight characters of clock, four blanks, the step count 0 and
    // one more blank.
    EXPECT_EQ(lines[0].substr(14), c.report);
  }
  // The environment belongs to the whole process, so a value left set would carry over to later
  // tests.
  unsetenv("ORVIK_LOG");
}

TEST(LogManagerTest, TimeStringHasTheClockForm) {
  EXPECT_TRUE(std::regex_match(ov::getTimeString(), std::regex(R"(\d\d:\d\d:\d\d)")));
}

}  // namespace
