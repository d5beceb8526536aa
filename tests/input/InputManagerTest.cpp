// labels: window input
#include <gtest/gtest.h>
#include <SFML/Window/Window.hpp>

#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/world/Object.h>

#include "input/InputFixture.h"
#include "support/Engine.h"

namespace {

using ov::KeyboardAction;
using ov::KeyboardKey;
using ov::MouseAction;
using ov::MouseButton;

// The key is a plain number, so a test can also expect a value such as 163 for Delete.
struct Key {
  KeyboardAction action;
  int key;
  bool operator==(const Key& other) const { return action == other.action && key == other.key; }
};

// Positions are in cells, not pixels. They are compared exactly, so the tests point at pixels that
// fall on whole cells.
struct Mouse {
  MouseAction action;
  MouseButton button;
  float x;
  float y;
  bool operator==(const Mouse& other) const {
    return action == other.action && button == other.button && x == other.x && y == other.y;
  }
};

// GoogleTest finds this operator through the type's namespace and prints the events with it when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << "{action " << static_cast<int>(key.action) << ", key " << key.key << "}";
}

std::ostream& operator<<(std::ostream& out, const Mouse& mouse) {
  return out << "{action " << static_cast<int>(mouse.action) << ", button " << static_cast<int>(mouse.button)
             << ", at " << mouse.x << "," << mouse.y << "}";
}

// Writes down every keyboard and mouse event the input manager delivers to it.
class Recorder : public ov::Object {
 public:
  // Keeps references to the fixture's vectors, so those must still exist whenever an event is
  // delivered.
  Recorder(std::vector<Key>& keys, std::vector<Mouse>& mice) : keys(keys), mice(mice) {
    registerInterest(ov::KEYBOARD_EVENT);
    registerInterest(ov::MOUSE_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (auto p_key = dynamic_cast<const ov::EventKeyboard*>(p_e)) {
      keys.push_back({p_key->getKeyboardAction(), static_cast<int>(p_key->getKey())});
      return 1;
    }
    if (auto p_mouse = dynamic_cast<const ov::EventMouse*>(p_e)) {
      ov::Vector at = p_mouse->getMousePosition();
      mice.push_back({p_mouse->getMouseAction(), p_mouse->getMouseButton(), at.getX(), at.getY()});
      return 1;
    }
    return 0;
  }

 private:
  std::vector<Key>& keys;
  std::vector<Mouse>& mice;
};

class InputManagerTest : public ovtest::InputTest {
 protected:
  // A failed ASSERT in the base `SetUp` only returns from that function, so the failure is checked
  // before an object is made in an engine that may not have started.
  void SetUp() override {
    InputTest::SetUp();
    if (!HasFatalFailure())
      new Recorder(keys, mice);
  }

  void TearDown() override {
    // `x` is still empty if the base `SetUp` failed before it had a window.
    if (!x)
      return;
    // A test that stops at a failed ASSERT can leave a key or button down, and the X server would
    // keep it down for the next test.
    for (const char* key : {"a", "F11", "Delete"})
      x->keyUp(key);
    x->buttonUp(1);
  }

  // Afterwards `keys` and `mice` hold what this step delivered.
  void step() override {
    // Clearing comes first, so an exact comparison after a step sees that step's events and none
    // from earlier ones.
    keys.clear();
    mice.clear();
    InputTest::step();
  }

  // `stepUntil` calls the overridden `step`, and stops with `keys` still holding the whole step in
  // which the wanted event came. Tests can therefore go on to compare the full list.
  bool stepUntilKey(Key wanted) {
    return stepUntil([&] { return hasKey(wanted); });
  }

  bool stepUntilMouse(MouseAction action) {
    return stepUntil([&] { return firstMouse(action) != nullptr; });
  }

  bool hasKey(Key wanted) const {
    for (const Key& key : keys)
      if (key == wanted)
        return true;
    return false;
  }

  // The pointer leads into `mice`, so it holds only until the next step clears the vector.
  const Mouse* firstMouse(MouseAction action) const {
    for (const Mouse& mouse : mice)
      if (mouse.action == action)
        return &mouse;
    return nullptr;
  }

  std::vector<Key> keys;
  std::vector<Mouse> mice;
};

TEST_F(InputManagerTest, HeldKeyGivesPressAndOneDownPerStepUntilReleased) {
  const int a = static_cast<int>(KeyboardKey::A);
  ASSERT_TRUE(x->keyDown("a"));
  ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_PRESSED, a}));
  // The step that reads the press also reports the key as held, in that order.
  EXPECT_EQ(keys, (std::vector<Key>{{KeyboardAction::KEY_PRESSED, a}, {KeyboardAction::KEY_DOWN, a}}));

  // Held well past the X server's auto-repeat delay: no second press, one down per step.
  int steps = 0;
  // The condition never holds, so this steps for the full 1.2 seconds, and the result is of no
  // interest.
  ovtest::pumpUntil(
      [&] {
        step();
        steps++;
        EXPECT_EQ(keys, (std::vector<Key>{{KeyboardAction::KEY_DOWN, a}}));
      },
      [] { return false; }, 1.2);
  // Without a few steps the expectation inside the loop would have proved little.
  EXPECT_GT(steps, 3);

  // A repeat's release read in one step and its press in a later one changes nothing either.
  for (bool press : {false, true}) {
    // The release goes first and the press 0.3 seconds of steps later, so the two cannot be read
    // in the same step. The key stays down until `keyUp` below.
    ASSERT_TRUE(x->sendKeyEvent("a", press));
    ovtest::pumpUntil(
        [&] {
          step();
          EXPECT_EQ(keys, (std::vector<Key>{{KeyboardAction::KEY_DOWN, a}}));
        },
        [] { return false; }, 0.3);
  }

  ASSERT_TRUE(x->keyUp("a"));
  ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_RELEASED, a}));
  EXPECT_EQ(keys, (std::vector<Key>{{KeyboardAction::KEY_RELEASED, a}}));
}

TEST_F(InputManagerTest, KeysOutsideTheHeldListGiveOnlyPressAndRelease) {
  struct Case {
    const char* keysym;
    int key;
  };
  // F11 and Delete have engine values 34 and 163, neither of which is in `ov::heldKeys()`, so
  // holding them gives no KEY_DOWN.
  for (Case c : {Case{"F11", 34}, Case{"Delete", 163}}) {
    SCOPED_TRACE(c.keysym);
    ASSERT_TRUE(x->keyDown(c.keysym));
    ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_PRESSED, c.key}));
    EXPECT_EQ(keys, (std::vector<Key>{{KeyboardAction::KEY_PRESSED, c.key}}));
    for (int i = 0; i < 3; i++) {
      step();
      // The message is only evaluated on failure, when `keys` has a first element.
      EXPECT_TRUE(keys.empty()) << keys.front();
    }
    ASSERT_TRUE(x->keyUp(c.keysym));
    ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_RELEASED, c.key}));
  }
}

TEST_F(InputManagerTest, ClickAndMoveArriveInCellsWithTheClickedButton) {
  // A cell is 1024 / 80 = 12.8 pixels wide and 768 / 24 = 32 high, so pixel (640, 384) is cell
  // (50, 12).
  ASSERT_TRUE(x->moveTo(640, 384));
  ASSERT_TRUE(stepUntilMouse(MouseAction::MOVED));
  EXPECT_EQ(*firstMouse(MouseAction::MOVED),
            (Mouse{MouseAction::MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON, 50, 12}));

  struct Case {
    int x_button;
    MouseButton button;
  };
  // X numbers the buttons 1 left, 2 middle and 3 right. A finished click gives CLICKED alone; a
  // PRESSED would mean that the button still counted as held.
  for (Case c : {Case{1, MouseButton::LEFT}, Case{3, MouseButton::RIGHT}, Case{2, MouseButton::MIDDLE}}) {
    SCOPED_TRACE(c.x_button);
    ASSERT_TRUE(x->click(c.x_button));
    ASSERT_TRUE(stepUntilMouse(MouseAction::CLICKED));
    EXPECT_EQ(mice, (std::vector<Mouse>{{MouseAction::CLICKED, c.button, 50, 12}}));
  }
}

TEST_F(InputManagerTest, HeldButtonGivesClickThenOnePressPerStepAtThePointer) {
  // 128 / 12.8 = 10 and 160 / 32 = 5.
  ASSERT_TRUE(x->moveTo(128, 160));
  ASSERT_TRUE(stepUntilMouse(MouseAction::MOVED));
  ASSERT_TRUE(x->buttonDown(1));
  ASSERT_TRUE(stepUntilMouse(MouseAction::CLICKED));
  EXPECT_EQ(mice, (std::vector<Mouse>{{MouseAction::CLICKED, MouseButton::LEFT, 10, 5},
                                      {MouseAction::PRESSED, MouseButton::LEFT, 10, 5}}));
  for (int i = 0; i < 3; i++) {
    step();
    EXPECT_EQ(mice, (std::vector<Mouse>{{MouseAction::PRESSED, MouseButton::LEFT, 10, 5}}));
  }

  ASSERT_TRUE(x->moveTo(640, 384));
  ASSERT_TRUE(stepUntilMouse(MouseAction::MOVED));
  // The held button is reported after the move and already at the new position, in the same step.
  EXPECT_EQ(mice, (std::vector<Mouse>{{MouseAction::MOVED, MouseButton::UNDEFINED_MOUSE_BUTTON, 50, 12},
                                      {MouseAction::PRESSED, MouseButton::LEFT, 50, 12}}));

  ASSERT_TRUE(x->buttonUp(1));
  // A single step without waiting: the first one after the release must already be free of
  // PRESSED.
  step();
  EXPECT_EQ(firstMouse(MouseAction::PRESSED), nullptr);
}

TEST_F(InputManagerTest, CloseRequestSetsGameOverAndClosesTheWindow) {
  // A held key would give a KEY_DOWN in every step, so the closing step has something to suppress.
  ASSERT_TRUE(x->keyDown("a"));
  ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_PRESSED, static_cast<int>(KeyboardKey::A)}));

  ASSERT_TRUE(x->requestClose());
  // Sent after the close request, so this key must not be delivered either.
  ASSERT_TRUE(x->key("F11"));
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  ASSERT_TRUE(stepUntil([&] { return game_manager.getGameOver(); }));
  EXPECT_TRUE(keys.empty()) << "the closing step sent " << keys.front();
  EXPECT_TRUE(mice.empty());
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(ov::DisplayManager::getInstance().drawChar(ov::Vector(1, 1), 'x', ov::WHITE), -1)
      << "nothing is drawn into a closed window";
}

TEST_F(InputManagerTest, HeldKeysAreNotReadWhileAnotherWindowHasTheFocus) {
  sf::Window other(sf::VideoMode(200, 100), "OrvikOtherWindow");
  // The temporary only moves the focus; `other` has to live to the end of the test.
  ASSERT_TRUE(ovtest::XInput(other).focus());
  // The game's window must have noticed the loss of focus before the key goes down.
  ASSERT_TRUE(stepUntil([this] { return !window->hasFocus(); }));

  ASSERT_TRUE(x->keyDown("a"));
  ovtest::pumpUntil(
      [this] {
        step();
        EXPECT_TRUE(keys.empty()) << keys.front();
      },
      [] { return false; }, 0.3);

  ASSERT_TRUE(x->focus());
  // The key went down while the other window had the focus, so the wait is for KEY_DOWN, not for a
  // press.
  EXPECT_TRUE(stepUntilKey({KeyboardAction::KEY_DOWN, static_cast<int>(KeyboardKey::A)}));
}

TEST_F(InputManagerTest, AKeyReleasedDuringAPauseIsNoLongerHeldAfterIt) {
  // What is held follows the window's events, so the events a pause takes count too.
  ASSERT_TRUE(x->keyDown("a"));
  ASSERT_TRUE(stepUntilKey({KeyboardAction::KEY_DOWN, static_cast<int>(KeyboardKey::A)}));
  ASSERT_TRUE(x->keyUp("a"));
  // Comes after the release of A, so the pause meets that release on its way to the key that ends
  // it.
  ASSERT_TRUE(x->keyDown("F11"));
  ov::InputManager& input_manager = ov::InputManager::getInstance();
  int window_key = -1;
  // The step is empty because `getInput` would take the events that `takePauseInput` is to read.
  ASSERT_TRUE(ovtest::pumpUntil(
      [] {}, [&] { return input_manager.takePauseInput(window_key) == ov::InputManager::PauseEnd::KEY; }));
  // The pause reports SFML's key code, not the engine's key value.
  EXPECT_EQ(window_key, sf::Keyboard::F11);

  for (int i = 0; i < 3; i++) {
    step();
    EXPECT_FALSE(hasKey({KeyboardAction::KEY_DOWN, static_cast<int>(KeyboardKey::A)})) << "step " << i;
    // The release was used up in the pause and must not turn up late.
    EXPECT_FALSE(hasKey({KeyboardAction::KEY_RELEASED, static_cast<int>(KeyboardKey::A)})) << "step " << i;
  }
}

TEST_F(InputManagerTest, SecondStartUpOnlyReportsIt) {
  // The fixture has already started the manager through `startEngine`.
  EXPECT_EQ(ov::InputManager::getInstance().startUp(), 0);
  EXPECT_EQ(log.count("InputManager::startUp(): Already started."), 1);
}

// Built on `EngineTest` directly, so no window is opened and each test starts what it needs.
class InputManagerWithoutWindowTest : public ovtest::EngineTest {};

TEST_F(InputManagerWithoutWindowTest, NeedsAStartedDisplayManager) {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  ov::InputManager& input_manager = ov::InputManager::getInstance();
  EXPECT_EQ(input_manager.startUp(), -1);
  EXPECT_FALSE(input_manager.isStarted());
  // With no window this must return after logging the second message expected below.
  input_manager.getInput();
  log_manager.shutDown();
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{
                "InputManager::startUp(): Error starting InputManager. DisplayManager must be "
                "started first.",
                "InputManager::getInput(): DisplayManager unexpectedly returned null window!"}));
}

TEST_F(InputManagerWithoutWindowTest, HeadlessReadsNoInput) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  ov::InputManager& input_manager = ov::InputManager::getInstance();
  EXPECT_TRUE(input_manager.isStarted());
  input_manager.getInput();
  // `getInput` must be silent here, whereas without a started display manager it logs the missing
  // window.
  for (const std::string& message : log.messages())
    EXPECT_EQ(message.find("InputManager"), std::string::npos) << message;

  EXPECT_TRUE(input_manager.isValid(ov::KEYBOARD_EVENT));
  EXPECT_TRUE(input_manager.isValid(ov::MOUSE_EVENT));
  EXPECT_FALSE(input_manager.isValid("ov-step"));
  EXPECT_FALSE(input_manager.isValid("ov-view"));
}

}  // namespace
