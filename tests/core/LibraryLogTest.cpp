#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SFML/System/Err.hpp>

#include <orvik/core/LibraryLog.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

#include "support/Engine.h"

namespace {

using Messages = std::vector<std::string>;

class LibraryLogTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().writeLog(MARK);
  }

  /// The messages logged since the engine started (and probed the audio device).
  Messages newMessages() const {
    Messages all = log.messages();
    auto mark = std::find(all.begin(), all.end(), MARK);
    return mark == all.end() ? all : Messages(mark + 1, all.end());
  }

  static constexpr const char* MARK = "-- started --";
};

// SFML's error stream ends up in the log, one line per message however many lines it spans,
// and nothing of it reaches the terminal.
TEST_F(LibraryLogTest, WhatSfmlReportsGoesToTheLogOneLinePerMessage) {
  testing::internal::CaptureStderr();
  sf::err() << "An internal OpenAL call failed in SoundStream.cpp(329)."
            << "\nExpression:\n   alSourcePlay(m_source)\nError description:\n   AL_INVALID_OPERATION\n"
            << std::endl;
  sf::err() << "Failed to load image \"x.png\". Reason: Unable to open file" << std::endl;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(newMessages(),
            (Messages{"SFML: An internal OpenAL call failed in SoundStream.cpp(329). Expression: "
                      "alSourcePlay(m_source) Error description: AL_INVALID_OPERATION",
                      "SFML: Failed to load image \"x.png\". Reason: Unable to open file"}));
}

// A message that keeps coming is logged at most once a second, with the count of the repeats
// that were left out; other messages are not held back by it.
TEST_F(LibraryLogTest, ARepeatedMessageIsLoggedOnceASecondWithItsCount) {
  ov::LibraryLog library("Lib");
  for (int i = 0; i < 1000; i++) {
    library.write("device lost");
    time.sleepMicroseconds(900);  // 0.9 s in all
  }
  library.write("another");
  time.sleepMicroseconds(100000);
  library.write("device   lost\n");
  library.write("device lost");
  library.flushRepeats();
  library.flushRepeats();
  EXPECT_EQ(newMessages(),
            (Messages{"Lib: device lost", "Lib: another", "Lib: device lost (repeated 999 times, not logged)",
                      "Lib: device lost (repeated 1 times, not logged)"}));
}

// However many different messages arrive, only those of the last second are remembered,
// and what they left out is still counted in the log.
TEST_F(LibraryLogTest, ManyDifferentMessagesAreAllLoggedAndForgotten) {
  ov::LibraryLog library("Lib");
  library.write("first");
  library.write("first");
  time.sleepMicroseconds(2000000);
  for (int i = 0; i < 100; i++)
    library.write("message " + std::to_string(i));
  Messages messages = newMessages();
  ASSERT_EQ(messages.size(), 102u);
  EXPECT_EQ(messages[0], "Lib: first");
  EXPECT_EQ(messages[65], "Lib: first (repeated 1 times, not logged)") << "forgotten after the 64th";
  EXPECT_EQ(messages[101], "Lib: message 99");
}

}  // namespace
