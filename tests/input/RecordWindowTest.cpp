// labels: window input
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/screens/Pause.h>

#include "input/ReplayFixture.h"
#include "screens/ScreensFixture.h"
#include "support/LogFile.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

const std::string WINDOW_CONFIG = "window_title:OrvikRecordTest,\nfont_file:" OV_FONT_PATH ",\n";

/// Holds the program for 1.5 seconds inside its handler of the H key, as the game's
/// announcements do: the frame is presented, the program sleeps, the loop does not advance.
class Holder : public ov::Object {
 public:
  Holder() {
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::KEYBOARD_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    auto p_key = dynamic_cast<const ov::EventKeyboard*>(p_e);
    if (!p_key || p_key->getKey() != ov::KeyboardKey::H ||
        p_key->getKeyboardAction() != ov::KeyboardAction::KEY_PRESSED)
      return 0;
    ov::LogManager::getInstance().writeLog("Holder | holding.");
    ov::DisplayManager::getInstance().presentFrame();
    ov::platform::sleepMilliseconds(1500);
    ov::LogManager::getInstance().writeLog("Holder | held.");
    return 1;
  }
};

/// The step of the first record line that holds `event`, or -1.
int stepOf(const std::vector<std::string>& lines, const std::string& event) {
  for (const std::string& line : lines)
    if (line.find(event) != std::string::npos)
      return std::atoi(line.substr(line.find(' ') + 1).c_str());
  return -1;
}

class RecordWindowTest : public ovtest::ReplayTest {
 protected:
  /// The objects of the game under test, in the same order for the recording and the replay.
  void populate() {
    new ov::Pause(ov::KeyboardKey::F10);
    new Holder;
    new ovtest::Listener(heard);
  }

  std::vector<std::string> heard;
};

// A player presses H, whose handler holds the program, types A during the hold, pauses with
// F10, resumes with B, presses C and closes the window. The record numbers every event with the
// step in which the game read it, however long the frames took; replayed headless under virtual
// time, the game hears the same events at the same steps and writes the same lines.
TEST_F(RecordWindowTest, ARecordedGameReplaysHeadlessStepForStep) {
  std::string record = recordTo();
  ASSERT_EQ(startEngine(WINDOW_CONFIG), 0);
  ov::platform::setTimeSource(nullptr);
  sf::RenderWindow* window = ov::DisplayManager::getInstance().getWindow();
  ASSERT_NE(window, nullptr);
  ovtest::XInput x(*window);
  ASSERT_TRUE(x.focus());
  populate();
  std::atomic<int> step{-1};
  new ovtest::Watcher([&](int now) { step = now; });

  std::thread player([&] {
    for (int i = 0; i < 500 && step < 5; i++)
      std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(x.key("h"));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.key("a"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(x.key("F10"));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.key("b"));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.key("c"));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.requestClose());
  });
  ov::GameManager::getInstance().run();
  player.join();

  std::vector<std::string> lines = ovtest::fileLines(record);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "orvik-record 1");
  EXPECT_EQ(lines[1].rfind("seed ", 0), 0u);
  EXPECT_GT(stepOf(lines, "key pressed H"), 0);
  EXPECT_EQ(stepOf(lines, "key pressed A"), stepOf(lines, "key pressed H"))
      << "A came during the hold and was read when the handler returned, in the same step";
  EXPECT_GT(stepOf(lines, " resume "), 0);
  EXPECT_EQ(stepOf(lines, " resume "), stepOf(lines, " F10"))
      << "the key that ended the pause, in F10's step";
  EXPECT_EQ(lines.back().substr(lines.back().rfind(' ') + 1), "close");
  std::vector<std::string> heard_then = heard;
  std::vector<std::string> lines_then = log.gameLinesWithSteps();
  ASSERT_EQ(lines_then.size(), 2u);
  ov::GameManager::getInstance().shutDown();

  unsetenv("ORVIK_RECORD");
  setenv("ORVIK_REPLAY", record.c_str(), 1);
  ov::platform::setTimeSource(&time);
  ASSERT_EQ(startEngine(), 0);
  populate();
  heard.clear();
  ov::GameManager::getInstance().run();

  EXPECT_EQ(heard, heard_then);
  EXPECT_EQ(log.gameLinesWithSteps(), lines_then);
  const std::vector<int64_t>& sleeps = time.getSleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1500000), 1) << "the hold, in virtual time";
}

// The screen shake draws random numbers every frame it shakes. Headless it must draw the same
// ones as in a window, or a headless replay of a game that shakes would draw other numbers for
// everything after.
TEST_F(RecordWindowTest, AShakeDrawsTheSameRandomNumbersWithOrWithoutAWindow) {
  int after_shaking[2] = {0, 0};
  const std::string configs[] = {WINDOW_CONFIG + "random_seed:5,\n", "headless:true,\nrandom_seed:5,\n"};
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(startEngine(configs[i]), 0);
    ov::DisplayManager& display_manager = ov::DisplayManager::getInstance();
    ASSERT_EQ(display_manager.startShake(3, 2, 4), 0);
    for (int frame = 0; frame < 6; frame++)
      display_manager.presentFrame();
    after_shaking[i] = std::rand();
    ov::GameManager::getInstance().shutDown();
  }
  EXPECT_EQ(after_shaking[0], after_shaking[1]);
}

}  // namespace
