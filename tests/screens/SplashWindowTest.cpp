// labels: window input
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/screens/Splash.h>

#include "screens/ScreensFixture.h"
#include "support/Engine.h"
#include "support/XInput.h"

namespace {

using ovtest::countObjects;

const char WINDOW_CONFIG[] = "window_title:OrvikSplashTest,\nfont_file:" OV_FONT_PATH ",\n";

// The splash in a real window at its real pace, so that X input meets it as a player's would.
class SplashWindowTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ov::platform::setTimeSource(nullptr);
    ASSERT_EQ(startEngine(WINDOW_CONFIG), 0);
    ov::LogManager::getInstance().setLogLevel(10);
    window = ov::DisplayManager::getInstance().getWindow();
    ASSERT_NE(window, nullptr);
    x.emplace(*window);
    ASSERT_TRUE(x->focus());
  }

  bool logged(const std::string& message, int step) const {
    std::vector<std::string> at_step = log.messagesAtStep(step);
    return std::find(at_step.begin(), at_step.end(), message) != at_step.end();
  }

  ov::GameManager& game() { return ov::GameManager::getInstance(); }

  sf::RenderWindow* window = nullptr;
  std::optional<ovtest::XInput> x;
};

class SplashKeyTest : public SplashWindowTest, public ::testing::WithParamInterface<int> {};

// Sent at step 5 the key meets the lettering alone; sent at step 30, the emblem too.
TEST_P(SplashKeyTest, RealKeyPressEndsTheSplashInTheFrameItArrives) {
  const int send_step = GetParam();
  int key_step = -1;
  int emblems_at_key = -1;
  new ovtest::Watcher(
      [&](int step) {
        if (step == send_step) {
          ASSERT_TRUE(x->key("a"));
        }
      },
      [&](const ov::EventKeyboard&) {
        if (key_step >= 0)
          return;
        key_step = game().getStepCount();
        emblems_at_key = countObjects("SplashOrvik");
      });

  ASSERT_EQ(ov::splash(), 0);

  ASSERT_GE(key_step, send_step);
  ASSERT_LT(key_step, 89) << "the key never arrived";
  EXPECT_EQ(emblems_at_key, key_step < 14 ? 0 : 1);
  EXPECT_EQ(game().getStepCount(), key_step + 1);
  EXPECT_EQ(countObjects("Splash"), 0);
  EXPECT_EQ(countObjects("SplashOrvik"), 0);
  EXPECT_TRUE(window->isOpen());
  EXPECT_TRUE(logged("splash(): Finished.", key_step + 1));
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheEmblem, SplashKeyTest, ::testing::Values(4, 29));

class SplashCloseTest : public SplashWindowTest, public ::testing::WithParamInterface<int> {};

// The input manager turns the close request into game over and closes the window. Whether the
// lettering is alone or the emblem has come, nothing of the splash stays behind, and a game
// loop that follows without a check of its own ends after its first frame.
TEST_P(SplashCloseTest, ClosingTheWindowEndsTheSplashAndTheGamesLoopAfterIt) {
  const int close_step = GetParam();
  new ovtest::Watcher([&](int step) {
    if (step == close_step) {
      ASSERT_TRUE(x->requestClose());
    }
  });

  ASSERT_EQ(ov::splash(), 0);

  const int end_step = game().getStepCount();
  EXPECT_LT(end_step, 90);
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(countObjects("Splash"), 0);
  EXPECT_EQ(countObjects("SplashOrvik"), 0);
  EXPECT_TRUE(logged("splash(): Finished.", end_step));

  std::vector<int> game_steps;
  new ovtest::Watcher([&](int step) { game_steps.push_back(step); });
  game().run();
  EXPECT_EQ(game_steps, std::vector<int>{0});
  EXPECT_TRUE(game().getGameOver());
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheEmblem, SplashCloseTest, ::testing::Values(4, 20));

}  // namespace
