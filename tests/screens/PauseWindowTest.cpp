// labels: window input
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/screens/Pause.h>

#include "screens/ScreensFixture.h"
#include "support/Engine.h"
#include "support/XInput.h"

// After every SFML header: Xlib's macros clash with SFML's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

const char WINDOW_CONFIG[] = "window_title:OrvikPauseTest,\nfont_file:" OV_FONT_PATH ",\n";
const char PAUSED[] = "Pause::eventHandler(): Game paused.";
const char RESUMED[] = "Pause::eventHandler(): Game resumed.";
const char GOT_EVENT[] = "Pause::eventHandler(): Got event";

ov::EventKeyboard pauseKeyPressed() {
  ov::EventKeyboard event;
  event.setKey(ov::KeyboardKey::F10);
  event.setKeyboardAction(ov::KeyboardAction::KEY_PRESSED);
  return event;
}

/// What the X server shows of the window, read over a connection of the calling thread.
std::vector<unsigned long> windowPixels(unsigned long window_id) {
  std::vector<unsigned long> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return pixels;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window_id, &attributes);
  XImage* image = XGetImage(display, window_id, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image) {
    for (int y = 0; y < attributes.height; y++)
      for (int x = 0; x < attributes.width; x++)
        pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return pixels;
}

/// Hands the window an F10 press or release as the X server would deliver it, without
/// changing the server's key state. Typed through XTEST, F10 would also read as held, and the
/// input manager's held-key poll could report it before its press event arrives.
bool sendF10(unsigned long window_id, int type) {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  XEvent event{};
  event.xkey.type = type;
  event.xkey.window = window_id;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = XKeysymToKeycode(display, XK_F10);
  Status sent =
      XSendEvent(display, window_id, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done())
      return true;
    std::this_thread::sleep_for(5ms);
  }
  return done();
}

/// Writes its step count in the view every frame, so that every presented frame differs.
class Ticker : public ov::Object {
 public:
  explicit Ticker(std::atomic<bool>& finished) : finished(finished) {
    setType("Ticker");
    setSolidness(ov::Solidness::SPECTRAL);
    setPosition(ov::Vector(10, 5));
    registerInterest(ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    step = static_cast<const ov::EventStep*>(p_e)->getStepCount();
    if (finished)
      ov::GameManager::getInstance().setGameOver(true);
    return 1;
  }

  int draw() override {
    return ov::DisplayManager::getInstance().drawText(getPosition(), "step " + std::to_string(step),
                                                      ov::JUSTIFY_LEFT, ov::WHITE);
  }

  std::atomic<int> step{-1};

 private:
  std::atomic<bool>& finished;
};

class PauseWindowTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(WINDOW_CONFIG), 0);
    ov::LogManager::getInstance().setLogLevel(10);
    window = ov::DisplayManager::getInstance().getWindow();
    ASSERT_NE(window, nullptr);
    window_id = static_cast<unsigned long>(window->getSystemHandle());
    x.emplace(*window);
    ASSERT_TRUE(x->focus());
    pause = new ov::Pause(ov::KeyboardKey::F10);
  }

  /// The log's pause lines, without the line every event writes.
  std::vector<std::string> pauseLines() const {
    std::vector<std::string> lines;
    for (const std::string& message : log.messages())
      if (message.rfind("Pause::", 0) == 0 && message != GOT_EVENT)
        lines.push_back(message);
    return lines;
  }

  /// How many lines end with `message`, read while the engine may be writing.
  int countWhileRunning(const std::string& message) const {
    int count = 0;
    for (const std::string& line : log.rawLines())
      if (line.size() >= message.size() &&
          line.compare(line.size() - message.size(), message.size(), message) == 0)
        count++;
    return count;
  }

  sf::RenderWindow* window = nullptr;
  unsigned long window_id = 0;
  std::optional<ovtest::XInput> x;
  ov::Pause* pause = nullptr;
};

// The game loop runs at its real pace while a second thread plays the player: F10 pauses, its
// release during the pause is dropped, another key resumes, and a release of F10 arriving
// after the pause has ended pauses again.
TEST_F(PauseWindowTest, PauseKeyHoldsTheGameLoopUntilAnotherKeyPress) {
  ov::platform::setTimeSource(nullptr);
  std::atomic<bool> finished{false};
  Ticker* ticker = new Ticker(finished);
  std::vector<ov::KeyboardAction> f10_actions;  // seen after the pause object has handled them
  new ovtest::Watcher([](int) {},
                      [&](const ov::EventKeyboard& key) {
                        if (key.getKey() == ov::KeyboardKey::F10)
                          f10_actions.push_back(key.getKeyboardAction());
                      });

  std::thread player([&] {
    auto stepsStandStill = [&] {
      int before = ticker->step;
      std::vector<unsigned long> shown = windowPixels(window_id);
      std::this_thread::sleep_for(300ms);
      EXPECT_EQ(ticker->step, before) << "stepped while paused";
      EXPECT_TRUE(windowPixels(window_id) == shown) << "presented while paused";
    };
    auto stepsGoOn = [&] {
      int before = ticker->step;
      EXPECT_TRUE(waitUntil([&] { return ticker->step > before + 2; })) << "no steps after resuming";
    };

    EXPECT_TRUE(waitUntil([&] { return ticker->step >= 3; }));
    std::vector<unsigned long> shown = windowPixels(window_id);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(windowPixels(window_id) == shown) << "running frames must change the screen";

    EXPECT_TRUE(sendF10(window_id, KeyPress));
    EXPECT_TRUE(waitUntil([&] { return countWhileRunning(PAUSED) == 1; }));
    stepsStandStill();
    EXPECT_TRUE(sendF10(window_id, KeyRelease));
    stepsStandStill();
    EXPECT_TRUE(x->key("a"));
    EXPECT_TRUE(waitUntil([&] { return countWhileRunning(RESUMED) == 1; }));
    stepsGoOn();
    EXPECT_EQ(countWhileRunning(PAUSED), 1) << "the release during the pause was dropped";

    EXPECT_TRUE(sendF10(window_id, KeyRelease));
    EXPECT_TRUE(waitUntil([&] { return countWhileRunning(PAUSED) == 2; }));
    stepsStandStill();
    EXPECT_TRUE(x->key("b"));
    EXPECT_TRUE(waitUntil([&] { return countWhileRunning(RESUMED) == 2; }));
    stepsGoOn();

    finished = true;
    x->key("Escape");  // frees the loop should it still be paused after a failure
  });
  ov::GameManager::getInstance().run();
  player.join();

  EXPECT_EQ(f10_actions, (std::vector<ov::KeyboardAction>{ov::KeyboardAction::KEY_PRESSED,
                                                          ov::KeyboardAction::KEY_RELEASED}));
  EXPECT_EQ(pauseLines(), (std::vector<std::string>{
                              "Pause::Pause(): Pause enabled.  Press any other key to resume.",
                              PAUSED,
                              "Pause::eventHandler(): Keypress (0)",
                              RESUMED,
                              PAUSED,
                              "Pause::eventHandler(): Keypress (1)",
                              RESUMED,
                          }));
}

// Everything pending when the pause looks at the window goes in the same pass as the key
// press that ends the pause; the wait of that one pass follows.
TEST_F(PauseWindowTest, EventsPendingWithTheResumingKeyPressAreDropped) {
  int keys = 0;
  int mice = 0;
  new ovtest::Watcher([](int) {}, [&](const ov::EventKeyboard&) { keys++; },
                      [&](const ov::EventMouse&) { mice++; });
  ASSERT_TRUE(x->moveTo(300, 200));
  ASSERT_TRUE(x->click(1));
  ASSERT_TRUE(x->key("a"));
  ASSERT_TRUE(x->moveTo(500, 300));
  std::this_thread::sleep_for(300ms);
  time.clearSleeps();

  ov::EventKeyboard f10 = pauseKeyPressed();
  EXPECT_EQ(pause->eventHandler(&f10), 1);

  EXPECT_EQ(time.getSleeps(), (std::vector<int64_t>{1000}));
  ov::InputManager::getInstance().getInput();
  EXPECT_EQ(keys, 0);
  EXPECT_EQ(mice, 0);
  EXPECT_EQ(pauseLines(), (std::vector<std::string>{
                              "Pause::Pause(): Pause enabled.  Press any other key to resume.",
                              PAUSED,
                              "Pause::eventHandler(): Keypress (0)",
                              RESUMED,
                          }));
}

// A close request while paused must not leave the game running on: the pause ends and the
// game loop with it, after the frame.
TEST_F(PauseWindowTest, ClosingTheWindowWhilePausedEndsTheGame) {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  new ovtest::Watcher([&](int step) {
    if (step != 3)
      return;
    ASSERT_TRUE(x->key("F10"));
    ASSERT_TRUE(x->requestClose());
    std::this_thread::sleep_for(300ms);
  });

  game_manager.run();

  EXPECT_EQ(game_manager.getStepCount(), 4);
  EXPECT_EQ(pauseLines(), (std::vector<std::string>{
                              "Pause::Pause(): Pause enabled.  Press any other key to resume.",
                              PAUSED,
                              "Pause::eventHandler(): Window close event. Setting game over.",
                              RESUMED,
                          }));
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Two real seconds of pause. The share of a core is printed; the bound only catches a loop
// that spins.
TEST_F(PauseWindowTest, WaitingLeavesTheProcessorAlone) {
  ov::platform::setTimeSource(nullptr);
  std::thread player([&] {
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(x->key("a"));
  });
  ov::EventKeyboard f10 = pauseKeyPressed();
  auto wall_start = std::chrono::steady_clock::now();
  double cpu_start = threadCpuSeconds();

  EXPECT_EQ(pause->eventHandler(&f10), 1);

  double cpu = threadCpuSeconds() - cpu_start;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  player.join();
  std::cout << "paused " << wall << " s, " << cpu * 1000 << " ms of processor time (" << 100 * cpu / wall
            << " % of a core)\n";
  RecordProperty("cpu_percent", std::to_string(100 * cpu / wall));
  EXPECT_GE(wall, 1.9);
  EXPECT_LT(cpu / wall, 0.10);
}

}  // namespace
