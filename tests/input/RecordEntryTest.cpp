/*
 * Pins the text form of one record line from three sides: text to entry and back to the same text,
 * engine event to entry to text, and faulty text to its exact error message. Entries are made
 * either by parsing or by the factory functions, and parsing reports through its bool result and
 * an error string. The tests share no state, and none of them starts the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include <orvik/input/RecordEntry.h>

namespace {

using ov::RecordEntry;

// Every kind of line reads back to the entry it was written from, and writes out again as
// the same text: key names and numbers, every action and button, awkward coordinates.
TEST(RecordEntryTest, LinesReadBackAsWritten) {
  // The comparison is on text, so each line must already be spelled the way toText writes it.
  // 1.0000001 needs eight significant digits, more than a stream's default six, and 2147483647 is
  // the greatest 32-bit int.
  const char* const lines[] = {
      "1 0 0 key pressed SPACE",
      "2 57 3 key released F10",
      "2 57 4 key down NUM_0",
      "2 58 0 key pressed 163",
      "2 58 1 key released -1",
      "2 60 0 mouse clicked left 8 4.8",
      "2 60 1 mouse pressed right 1.0000001 -3.25",
      "2 61 0 mouse moved none 79.9375 23.5",
      "2 61 1 mouse clicked middle 1e-07 1234567",
      "3 0 0 resume 36",
      "3 0 1 resume -1",
      "2147483647 2147483647 2147483647 close",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    RecordEntry entry;
    std::string error;
    ASSERT_TRUE(RecordEntry::fromText(line, entry, error)) << error;
    EXPECT_EQ(entry.toText(), line);
  }
}

TEST(RecordEntryTest, EntriesMadeFromEventsKeepWhatTheEventsCarry) {
  ov::EventMouse click;
  click.setMouseAction(ov::MouseAction::CLICKED);
  click.setMouseButton(ov::MouseButton::LEFT);
  click.setMousePosition(ov::Vector(8.0f, 4.8f));
  // The factory takes only what the event carries. Run, step and order start at 0, as the "0 0 0"
  // lines below show, so they are set by hand here.
  RecordEntry entry = RecordEntry::mouse(click);
  entry.run = 2;
  entry.step = 9;
  entry.order = 1;
  RecordEntry back;
  std::string error;
  ASSERT_TRUE(RecordEntry::fromText(entry.toText(), back, error)) << error;
  EXPECT_EQ(back.kind, RecordEntry::Kind::MOUSE);
  EXPECT_EQ(back.pointer.getMouseAction(), ov::MouseAction::CLICKED);
  EXPECT_EQ(back.pointer.getMouseButton(), ov::MouseButton::LEFT);
  EXPECT_EQ(back.pointer.getMousePosition(), ov::Vector(8.0f, 4.8f)) << "exactly the same floats";

  ov::EventKeyboard key;
  key.setKey(ov::KeyboardKey::Q);
  key.setKeyboardAction(ov::KeyboardAction::KEY_PRESSED);
  EXPECT_EQ(RecordEntry::key(key).toText(), "0 0 0 key pressed Q");
  EXPECT_EQ(RecordEntry::resume(5).toText(), "0 0 0 resume 5");
  EXPECT_EQ(RecordEntry::close().toText(), "0 0 0 close");
}

TEST(RecordEntryTest, AnythingElseIsRefusedWithWhatIsWrong) {
  // The zero byte is appended as a char because a plain literal would end at it. The parser must
  // see the text behind the byte, and the message must quote it whole.
  auto withNul = [](const std::string& before, const std::string& after) { return before + '\0' + after; };
  struct Case {
    std::string line;
    std::string error;
  };
  // The cases follow the order of the checks: the three numbers, the event's name, the count of
  // its words, then each word. 99999999999 does not fit an int. Key -2 is refused although -1
  // reads back above, and a lower-case a is no key.
  const Case cases[] = {
      {"", "expected RUN STEP ORDER and an event, have ''"},
      {withNul("1 ", "2 0 close"), withNul("'1 ", "2 0' is no RUN STEP ORDER")},
      {withNul("1 2 0 mouse moved none 1 2", ""), withNul("'1 2", "' is no position")},
      {"1 2 3", "expected RUN STEP ORDER and an event, have '1 2 3'"},
      {"1 -2 0 close", "'1 -2 0' is no RUN STEP ORDER"},
      {"1 2 x close", "'1 2 x' is no RUN STEP ORDER"},
      {"1 99999999999 0 close", "'1 99999999999 0' is no RUN STEP ORDER"},
      {"1 2 0 jump", "'jump' is no event (key, mouse, resume, close)"},
      {"1 2 0 key pressed", "a key event has an action and a key"},
      {"1 2 0 key tapped A", "'tapped' is no key action (pressed, released, down)"},
      {"1 2 0 key pressed a", "'a' is no key"},
      {"1 2 0 key pressed 99999", "'99999' is no key"},
      {"1 2 0 key pressed -2", "'-2' is no key"},
      {"1 2 0 mouse clicked left 1", "a mouse event has an action, a button and a position"},
      {"1 2 0 mouse clicked left 1 2 3", "a mouse event has an action, a button and a position"},
      {"1 2 0 mouse dragged left 1 2", "'dragged' is no mouse action (clicked, pressed, moved)"},
      {"1 2 0 mouse clicked thumb 1 2", "'thumb' is no mouse button (left, right, middle, none)"},
      {"1 2 0 mouse moved none nan 2", "'nan 2' is no position"},
      {"1 2 0 mouse moved none 1 inf", "'1 inf' is no position"},
      {"1 2 0 mouse moved none 1 2x", "'1 2x' is no position"},
      {"1 2 0 resume", "a resume has the window code of its key"},
      {"1 2 0 resume 500", "a resume has the window code of its key"},
      {"1 2 0 close now", "a close request has nothing after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RecordEntry entry;
    std::string error;
    EXPECT_FALSE(RecordEntry::fromText(c.line, entry, error));
    // The whole message is compared, so any rewording in the parser has to be repeated in this
    // table.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
