/*
 * Checks the pause object in an engine started without a window. One test looks at its properties
 * after construction; the other hands events straight to its handler, without a game loop, and
 * compares the return value and the log lines that each call adds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/LogManager.h>
#include <orvik/screens/Pause.h>

#include "support/Engine.h"

namespace {

const char ENABLED[] = "Pause::Pause(): Pause enabled.  Press any other key to resume.";
const char PAUSED[] = "Pause::eventHandler(): Game paused.";
const char NO_WINDOW[] =
    "Pause::eventHandler(): DisplayManager unexpectedly returned null window!  Cannot pause.";

ov::EventKeyboard keyEvent(ov::KeyboardKey key, ov::KeyboardAction action) {
  ov::EventKeyboard event;
  event.setKey(key);
  event.setKeyboardAction(action);
  return event;
}

class PauseTest : public ovtest::EngineTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with an engine
  // that did not start.
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }
};

TEST_F(PauseTest, IsAnInvisibleSpectralKeyWatcher) {
  ov::Pause* p_pause = new ov::Pause(ov::KeyboardKey::F10);

  EXPECT_EQ(log.messages().back(), ENABLED);
  EXPECT_EQ(p_pause->getType(), "Pause");
  EXPECT_EQ(p_pause->getSolidness(), ov::Solidness::SPECTRAL);
  EXPECT_EQ(p_pause->getEventCount(), 1);
}

// Headless there is no window to wait on: the pause key is reported and left unhandled,
// whatever its action, while other keys are taken and other events are not.
TEST_F(PauseTest, WithoutAWindowThePauseKeyIsReportedAndTheGameGoesOn) {
  ov::Pause* p_pause = new ov::Pause(ov::KeyboardKey::F10);
  ov::LogManager::getInstance().setLogLevel(1);
  ov::EventMouse click;
  click.setMouseAction(ov::MouseAction::CLICKED);
  ov::EventStep step(3);
  ov::EventKeyboard other = keyEvent(ov::KeyboardKey::F11, ov::KeyboardAction::KEY_PRESSED);
  ov::EventKeyboard pressed = keyEvent(ov::KeyboardKey::F10, ov::KeyboardAction::KEY_PRESSED);
  ov::EventKeyboard released = keyEvent(ov::KeyboardKey::F10, ov::KeyboardAction::KEY_RELEASED);
  ov::EventKeyboard held = keyEvent(ov::KeyboardKey::F10, ov::KeyboardAction::KEY_DOWN);
  struct Case {
    const char* name;
    const ov::Event* p_event;
    int result;
    // Just the lines added by this one call, in order; an empty list means that nothing may be
    // logged.
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"mouse", &click, 0, {}},
      {"step", &step, 0, {}},
      {"other key", &other, 1, {}},
      {"pause key pressed", &pressed, 0, {PAUSED, NO_WINDOW}},
      {"pause key released", &released, 0, {PAUSED, NO_WINDOW}},
      {"pause key held", &held, 0, {PAUSED, NO_WINDOW}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one log, which already holds the constructor's line, so the count taken
    // before the call marks where the new lines begin.
    size_t before = log.messages().size();
    EXPECT_EQ(p_pause->eventHandler(c.p_event), c.result);
    // Fetched once, so that both iterators below belong to the same vector.
    std::vector<std::string> all = log.messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.lines);
  }
}

}  // namespace
