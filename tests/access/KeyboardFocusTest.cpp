// labels: window input
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/access/AnnounceManager.h>
#include <orvik/access/KeyboardFocus.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "input/InputFixture.h"
#include "support/CountingButton.h"
#include "support/WindowImage.h"

namespace {

using ovtest::CountingButton;

/// The game's own reader of keys: notes every key press that reaches it, but the Shift keys.
class KeyReader : public ov::Object {
 public:
  KeyReader() {
    setType("KeyReader");
    registerInterest(ov::KEYBOARD_EVENT);
  }
  // Returns 1 for a keyboard event whether or not it is noted, and 0 for an event of another type.
  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::KEYBOARD_EVENT)
      return 0;
    const auto* p_key = static_cast<const ov::EventKeyboard*>(p_e);
    ov::KeyboardKey key = p_key->getKey();
    // Shift is left out because "shift+Tab" presses Shift as well: were it noted, key() would stop
    // waiting at the Shift press, before Tab has had its effect.
    if (p_key->getKeyboardAction() == ov::KeyboardAction::KEY_PRESSED && key != ov::KeyboardKey::LEFT_SHIFT &&
        key != ov::KeyboardKey::RIGHT_SHIFT)
      keys.push_back(key);
    return 1;
  }
  std::vector<ov::KeyboardKey> keys;
};

class KeyboardFocusTest : public ovtest::InputTest {
 protected:
  // With `focus` false the setting is left out rather than written as false, so the tests without
  // focus run on its default. The flag must have its value before SetUp() runs.
  std::string config() const override {
    return InputTest::config() + (focus ? "keyboard_focus:true,\n" : "");
  }

  void SetUp() override {
    InputTest::SetUp();
    // A fatal failure in the base SetUp() returns from that function alone, so this one must check
    // for it before it goes on.
    if (HasFatalFailure())
      return;
    // Notes each announcement as its mode and its text, such as "interrupt Caliburn".
    ov::AnnounceManager::getInstance().setListener(
        [this](const std::string& text, ov::AnnounceMode mode) {
          announced.push_back((mode == ov::AnnounceMode::INTERRUPT ? "interrupt " : "queue ") + text);
        });
    p_reader = new KeyReader;
  }

  // The listener holds `this`, and the fixture is destroyed after its test while the manager is a
  // singleton that lives on, so the listener has to be taken away here.
  void TearDown() override { ov::AnnounceManager::getInstance().setListener(nullptr); }

  /// A button with `label` whose label's middle is at the cell (x, y).
  CountingButton* button(const std::string& label, float x, float y) {
    auto* p_button = new CountingButton;
    p_button->setViewString(label);
    p_button->setBorder(false);
    p_button->setPosition(ov::Vector(x, y));
    return p_button;
  }

  /// Sends the key and steps until the reader or a button has seen it come.
  bool key(const std::string& keysym) {
    // The counts are taken before the key is sent, so that growth in one of them shows that this
    // key has had its effect. A key with no effect at all gives false once stepUntil() gives up.
    size_t keys_before = p_reader->keys.size();
    size_t announced_before = announced.size();
    int clicks_before = totalClicks();
    if (!x->key(keysym))
      return false;
    return stepUntil([&] {
      // A key shows itself in one of three ways: the reader notes it, a moved focus is announced,
      // or a focused button is clicked.
      return p_reader->keys.size() > keys_before || announced.size() > announced_before ||
             totalClicks() > clicks_before;
    });
  }

  // Reads through the pointers in `buttons`, and key() calls it, so a test that deletes buttons
  // must empty that vector before it sends another key.
  int totalClicks() const {
    int clicks = 0;
    for (const CountingButton* p_button : buttons)
      clicks += p_button->clicks;
    return clicks;
  }

  std::string focusedLabel() const {
    ov::Button* p_focused = ov::KeyboardFocus::getInstance().getFocused();
    return p_focused ? p_focused->getViewString() : "";
  }

  bool focus = true;
  KeyReader* p_reader = nullptr;
  // In the order of making, which the tests index by, not in reading order.
  std::vector<CountingButton*> buttons;
  std::vector<std::string> announced;
};

TEST_F(KeyboardFocusTest, TabAndShiftTabGoThroughTheButtonsInReadingOrderAndWrap) {
  // Made in no particular order: two rows, and a label that starts left of the one above it.
  buttons = {button("End Turn", 40, 4), button("Holy Light", 24, 5), button("Caliburn", 8, 2),
             button("Gilded Shield", 24, 2), button("Honorless", 8, 5)};
  // Reading order goes by row, then by column: row 2 has columns 8 and 24, row 4 has column 40,
  // row 5 has columns 8 and 24. The sixth Tab wraps to the first button.
  const std::vector<std::string> forwards = {"Caliburn", "Gilded Shield", "End Turn", "Honorless", "Holy Light",
                                             "Caliburn"};
  for (const std::string& label : forwards) {
    ASSERT_TRUE(key("Tab"));
    EXPECT_EQ(focusedLabel(), label);
  }
  // Starts from Caliburn, where the sixth Tab left the focus, so the first step back wraps to the
  // last button.
  const std::vector<std::string> backwards = {"Holy Light", "Honorless", "End Turn"};
  for (const std::string& label : backwards) {
    ASSERT_TRUE(key("shift+Tab"));
    EXPECT_EQ(focusedLabel(), label);
  }
  std::vector<std::string> expected;
  for (const std::string& label : forwards)
    expected.push_back("interrupt " + label);
  for (const std::string& label : backwards)
    expected.push_back("interrupt " + label);
  EXPECT_EQ(announced, expected);
  EXPECT_TRUE(p_reader->keys.empty()) << "Tab belongs to the focus while buttons are on the screen";
  EXPECT_EQ(totalClicks(), 0);

  // Only the focused button is highlighted, drawn as under the pointer, until the focus leaves.
  for (CountingButton* p_button : buttons)
    EXPECT_EQ(p_button->getColor(), p_button->getViewString() == "End Turn" ? ov::RED : ov::WHITE)
        << p_button->getViewString();
  // Draws End Turn alone on an empty window, to see the highlight in the pixels and not just in
  // getColor().
  window->clear();
  buttons[0]->draw();
  EXPECT_GT(ovtest::countPixels(ovtest::windowImage(), sf::Color::Red), 0);
  ASSERT_TRUE(x->moveTo(10, 700));
  // The second move differs from the first, so the pointer really moves wherever it was before.
  ASSERT_TRUE(x->moveTo(12, 700));
  // Nothing is expected to change, so there is no sign to wait for and a fixed number of steps is
  // run instead.
  for (int i = 0; i < 5; i++)
    step();
  EXPECT_EQ(buttons[0]->getColor(), ov::RED) << "the pointer elsewhere leaves the focus shown";
  ASSERT_TRUE(key("Tab"));
  EXPECT_EQ(buttons[0]->getColor(), ov::WHITE);
  EXPECT_EQ(buttons[4]->getColor(), ov::RED);
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressTheFocusedButtonAndOtherKeysReachTheGame) {
  buttons = {button("Caliburn", 8, 2), button("Holy Light", 24, 5)};
  ASSERT_TRUE(key("Return"));
  ASSERT_TRUE(key("space"));
  EXPECT_EQ(totalClicks(), 0) << "with no button focused, Enter and Space are the game's";
  // The first Tab focuses Caliburn and the second Holy Light, which is buttons[1].
  ASSERT_TRUE(key("Tab"));
  ASSERT_TRUE(key("Tab"));
  ASSERT_TRUE(key("Return"));
  EXPECT_EQ(buttons[1]->clicks, 1);
  ASSERT_TRUE(key("space"));
  EXPECT_EQ(buttons[1]->clicks, 2);
  EXPECT_EQ(buttons[0]->clicks, 0);
  ASSERT_TRUE(key("p"));
  // The second Enter and Space are missing here because the focused button took them, as the focus
  // took both Tabs.
  const std::vector<ov::KeyboardKey> reached = {ov::KeyboardKey::ENTER, ov::KeyboardKey::SPACE,
                                                ov::KeyboardKey::P};
  EXPECT_EQ(p_reader->keys, reached);

  // Once its button has gone, a focus takes Enter no more; with no button left, not even Tab.
  ov::WorldManager::getInstance().markForDelete(buttons[1]);
  ov::WorldManager::getInstance().markForDelete(buttons[0]);
  ov::WorldManager::getInstance().update();
  // The buttons are gone after update(), and key() would otherwise count clicks through dangling
  // pointers.
  buttons.clear();
  ASSERT_TRUE(key("Return"));
  ASSERT_TRUE(key("Tab"));
  EXPECT_EQ(p_reader->keys.back(), ov::KeyboardKey::TAB);
  // Three keys from before, then this Enter and this Tab.
  EXPECT_EQ(p_reader->keys.size(), 5u);
}

class KeyboardFocusOffTest : public KeyboardFocusTest {
 protected:
  // The constructor runs before SetUp(), so config() already sees the flag cleared.
  KeyboardFocusOffTest() { focus = false; }
};

TEST_F(KeyboardFocusOffTest, EveryKeyReachesTheGameAndNothingIsFocusedOrSaid) {
  buttons = {button("Caliburn", 8, 2), button("Holy Light", 24, 5)};
  for (const char* keysym : {"Tab", "shift+Tab", "Return", "space"})
    ASSERT_TRUE(key(keysym)) << keysym;
  // Shift+Tab arrives as a plain TAB, since the reader leaves Shift out; hence two of them.
  const std::vector<ov::KeyboardKey> reached = {ov::KeyboardKey::TAB, ov::KeyboardKey::TAB, ov::KeyboardKey::ENTER,
                                                ov::KeyboardKey::SPACE};
  EXPECT_EQ(p_reader->keys, reached);
  EXPECT_EQ(focusedLabel(), "");
  EXPECT_EQ(totalClicks(), 0);
  for (CountingButton* p_button : buttons)
    EXPECT_EQ(p_button->getColor(), ov::WHITE);
  EXPECT_TRUE(announced.empty());
  // SetUp() has set a listener, which by itself does not start the manager.
  EXPECT_FALSE(ov::AnnounceManager::getInstance().isStarted());
}

}  // namespace
