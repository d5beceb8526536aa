/*
 * Feeds raw terminal bytes to `TerminalInput` and checks the SFML events that come out. Events are
 * turned into short text by `describe`, gathered by `drain` and compared with tables, mostly
 * twice: with the bytes fed whole and fed one at a time. Time is passed in as a number, so the
 * wait that tells a lone Escape from the start of a sequence is tested without sleeping. Other
 * tests cover replies to terminal queries, the kitty keyboard protocol and the limit on held
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include <orvik/terminal/TerminalInput.h>

namespace {

using ov::TerminalInput;

// Indexed by the value of `sf::Keyboard::Key`, so the order must follow that enumeration from A =
// 0 to Pause. An entry added or moved here would rename every key after it.
const char* const KEY_NAMES[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Escape", "LControl", "LShift", "LAlt",
    "LSystem", "RControl", "RShift", "RAlt", "RSystem", "Menu", "[", "]", ";", ",", ".", "'", "/", "\\", "~", "=",
    "-", "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete", "+", "-pad",
    "*", "/pad", "Left", "Right", "Up", "Down", "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5",
    "Numpad6", "Numpad7", "Numpad8", "Numpad9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
    "F12", "F13", "F14", "F15", "Pause",
};

// `Unknown` is -1 and has to be caught before the table is indexed. The modifiers are added in the
// fixed order ctrl, alt, shift, sys, which expected texts must follow, as in "F4+ctrl+shift".
std::string keyText(const sf::Event::KeyEvent& key) {
  std::string text = key.code == sf::Keyboard::Unknown ? "Unknown" : KEY_NAMES[key.code];
  if (key.control)
    text += "+ctrl";
  if (key.alt)
    text += "+alt";
  if (key.shift)
    text += "+shift";
  if (key.system)
    text += "+sys";
  return text;
}

std::string position(int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); }

/// One event as short text: "Up+ctrl" for a press that its release follows at once, "v Up" and
/// "^ Up" for a press and a release alone, "'a'" for text, "L down 3,4" for a mouse button.
std::string describe(const sf::Event& event) {
  // In the order of `sf::Mouse::Button`, whose value is the index.
  static const char* const BUTTONS[] = {"L", "R", "M", "X1", "X2"};
  switch (event.type) {
    case sf::Event::KeyPressed: return "v " + keyText(event.key);
    case sf::Event::KeyReleased: return "^ " + keyText(event.key);
    case sf::Event::TextEntered: {
      const sf::Uint32 c = event.text.unicode;
      // Characters beyond ASCII are written as decimal numbers, not the usual hexadecimal: é is
      // "U+233".
      return c < 0x80 ? "'" + std::string(1, static_cast<char>(c)) + "'" : "U+" + std::to_string(c);
    }
    case sf::Event::MouseButtonPressed:
      return std::string(BUTTONS[event.mouseButton.button]) + " down" + position(event.mouseButton.x, event.mouseButton.y);
    case sf::Event::MouseButtonReleased:
      return std::string(BUTTONS[event.mouseButton.button]) + " up" + position(event.mouseButton.x, event.mouseButton.y);
    case sf::Event::MouseMoved: return "move" + position(event.mouseMove.x, event.mouseMove.y);
    case sf::Event::MouseWheelScrolled:
      // Only the sign of the movement is kept, so these tests do not check how far one report
      // scrolls.
      return std::string(event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel ? "wheel" : "hwheel") +
             (event.mouseWheelScroll.delta > 0 ? " +" : " -") +
             position(event.mouseWheelScroll.x, event.mouseWheelScroll.y);
    default: return "other";
  }
}

/// Every event polled at `now_ms`, joined by "; ". With `merge`, a press that its release
/// follows at once (and any text between them) is written as the key alone: "Up+ctrl" or
/// "A+shift 'A'".
std::string drain(TerminalInput& input, long long now_ms, bool merge = true) {
  std::string text;
  sf::Event event;
  // The press not yet written, with its text in `held_text`. It is kept back until the next events
  // show whether its release follows at once.
  std::string held;
  std::string held_text;
  // Writes a kept press whose release did not follow, with its "v " still in front, so that it
  // cannot be mistaken for a complete keystroke.
  auto flush = [&] {
    if (held.empty())
      return;
    text += (text.empty() ? "" : "; ") + held + held_text;
    held.clear();
    held_text.clear();
  };
  while (input.poll(event, now_ms)) {
    const std::string one = describe(event);
    if (!merge) {
      text += (text.empty() ? "" : "; ") + one;
      continue;
    }
    if (event.type == sf::Event::KeyPressed) {
      flush();
      held = one;
      continue;
    }
    if (event.type == sf::Event::TextEntered && !held.empty()) {
      held_text += " " + one;
      continue;
    }
    // Compares everything after the first character, so key and modifiers must both agree: "v
    // Up+ctrl" is matched by "^ Up+ctrl" but not by "^ Up". The match is then written without its
    // "v ", as "Up+ctrl".
    if (event.type == sf::Event::KeyReleased && !held.empty() && "^" + held.substr(1) == one) {
      text += (text.empty() ? "" : "; ") + held.substr(2) + held_text;
      held.clear();
      held_text.clear();
      continue;
    }
    // Anything else ends the merging. The kept press goes out first, so the text keeps the order
    // of the events.
    flush();
    text += (text.empty() ? "" : "; ") + one;
  }
  flush();
  return text;
}

// `bytes` ends at its first NUL, so input that contains one cannot stand in such a table and is
// tested apart.
struct Case {
  const char* bytes;
  const char* events;
};

// Drains twice: at time 0 for what is certain at once, then when the escape wait has run out, for
// a lone Escape or an unfinished sequence. With kitty reports the events are not merged, because
// there presses and releases arrive separately and that is what is being tested.
std::string fedWhole(const std::string& bytes, bool kitty = false) {
  TerminalInput input;
  input.setKittyKeyboard(kitty);
  input.feed(bytes.data(), bytes.size(), 0);
  std::string soon = drain(input, 0, !kitty);
  std::string late = drain(input, TerminalInput::ESCAPE_WAIT_MS, !kitty);
  return soon.empty() || late.empty() ? soon + late : soon + "; " + late;
}

/// The same bytes, one at a time, each polled for as it comes.
std::string fedByteByByte(const std::string& bytes, bool kitty = false) {
  TerminalInput input;
  input.setKittyKeyboard(kitty);
  std::string text;
  for (char c : bytes) {
    // Every poll but the last happens at time 0, so the wait never runs out in the middle of a
    // sequence, and the parser has to remember an incomplete one from one feed to the next.
    input.feed(&c, 1, 0);
    const std::string part = drain(input, 0, !kitty);
    text += (text.empty() || part.empty() ? "" : "; ") + part;
  }
  const std::string rest = drain(input, TerminalInput::ESCAPE_WAIT_MS, !kitty);
  return text.empty() || rest.empty() ? text + rest : text + "; " + rest;
}

// One expected text serves both ways of feeding: how the bytes are split between reads must not
// change the events.
void expectCases(const Case* begin, const Case* end, bool kitty = false) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::PrintToString(std::string(c->bytes)));
    EXPECT_EQ(fedWhole(c->bytes, kitty), c->events);
    EXPECT_EQ(fedByteByByte(c->bytes, kitty), c->events);
  }
}

TEST(TerminalInput, PlainBytesAreKeysWithTheirText) {
  // Literals such as "\x1b" "a" are split because a hexadecimal escape takes every hex digit that
  // follows, and 'a' is one. Control bytes are the letter's code less 0x40, so 0x03 is Ctrl-C. A
  // "\x1b[" that nothing follows becomes Alt with '[' once the wait is over.
  const Case cases[] = {
      {"a", "A 'a'"},
      {"Z", "Z+shift 'Z'"},
      {"7", "7 '7'"},
      {" ", "Space ' '"},
      {"?!_~", "/+shift '?'; 1+shift '!'; -+shift '_'; ~+shift '~'"},
      {"[-=;',./\\`", "[ '['; - '-'; = '='; ; ';'; ' '''; , ','; . '.'; / '/'; \\ '\\'; ~ '`'"},
      {"\r\n", "Enter; Enter"},
      {"\t", "Tab"},
      {"\x7f\b", "Backspace; Backspace"},
      {"\x01\x03\x1a", "A+ctrl; C+ctrl; Z+ctrl"},
      {"", ""},
      {"\x1f", "-+ctrl"},
      {"\xc3\xa9\xe2\x94\x80\xf0\x9f\x90\x89", "U+233; U+9472; U+128009"},
      {"\x1b", "Escape"},
      {"\x1b\x1b", "Escape; Escape"},
      {"\x1b" "a", "A+alt"},
      {"\x1b" "A", "A+alt+shift"},
      {"\x1b\x7f", "Backspace+alt"},
      {"\x1b\x03", "C+ctrl+alt"},
      {"\x1b[", "[+alt"},
      {"\x1bO", "O+alt+shift"},
  };
  expectCases(std::begin(cases), std::end(cases));
  // A NUL byte, as Ctrl-Space sends it.
  EXPECT_EQ(fedWhole(std::string("\0", 1)), "Space+ctrl");
}

TEST(TerminalInput, SequencesOfEachTerminalAreTheirKeys) {
  // The modifier parameter is 1 plus a sum of shift 1, alt 2, ctrl 4 and super 8. So 6 is 1 + 1 +
  // 4, ctrl and shift, and 9 is 1 + 8, the system key. An Escape followed by another one is
  // complete at once, which is why "\x1b\x1b[A" is Escape and then Up.
  const Case cases[] = {
      // xterm, foot, kitty, tmux and screen in cursor and application mode.
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up; Down; Right; Left"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "Up; Down; Right; Left"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "Home; End; Home; End; Home; End; Home; End"},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "PageUp; PageDown; Insert; Delete"},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1; F2; F3; F4"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "F1; F2; F3; F4"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "F5; F6; F7; F8; F9; F10; F11; F12"},
      {"\x1b[1;2P\x1b[1;5Q\x1b[1;3R\x1b[1;6S", "F1+shift; F2+ctrl; F3+alt; F4+ctrl+shift"},
      // The Linux console.
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "F1; F2; F3; F4; F5"},
      // Modifiers of xterm's CSI 1;m form.
      {"\x1b[1;2A\x1b[1;3B\x1b[1;5C\x1b[1;8D", "Up+shift; Down+alt; Right+ctrl; Left+ctrl+alt+shift"},
      {"\x1b[1;9H\x1b[5;5~\x1b[3;2~\x1b[24;7~", "Home+sys; PageUp+ctrl; Delete+shift; F12+ctrl+alt"},
      {"\x1bO5P", "F1+ctrl"},
      {"\x1b[Z", "Tab+shift"},
      {"\x1b\x1b[A", "Escape; Up"},
      {"\x1b[27;5;97~", "A+ctrl"},
      {"\x1b[97;5u\x1b[13;2u", "A+ctrl; Enter+shift"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST(TerminalInput, SgrMouseReportsAreCellEvents) {
  // Reports count cells from 1 and events from 0, so 80;24 becomes 79,23. In the button number, 32
  // marks motion, 64 the wheel and 128 the extra buttons, while 8 and 16 are modifiers and leave
  // the button as it is. Reports with a zero coordinate or the wrong number of parameters give no
  // event, and a huge coordinate is limited to 999999. The older "\x1b[M" form is skipped with its
  // three bytes, so only the 'x' after it counts.
  const Case cases[] = {
      {"\x1b[<0;1;1M\x1b[<0;1;1m", "L down 0,0; L up 0,0"},
      {"\x1b[<2;80;24M\x1b[<1;5;6m", "R down 79,23; M up 4,5"},
      {"\x1b[<32;10;3M\x1b[<35;11;3M", "move 9,2; move 10,2"},
      {"\x1b[<64;4;5M\x1b[<65;4;5M\x1b[<66;1;1M\x1b[<67;1;1M", "wheel + 3,4; wheel - 3,4; hwheel + 0,0; hwheel - 0,0"},
      {"\x1b[<16;3;3M\x1b[<8;3;3m", "L down 2,2; L up 2,2"},
      {"\x1b[<128;2;2M\x1b[<129;2;2m", "X1 down 1,1; X2 up 1,1"},
      {"\x1b[<0;0;1M\x1b[<0;1M\x1b[<3;1;1M\x1b[<0;1;1;1M", ""},
      {"\x1b[<0;99999999999999999999;2M", "L down 999999,1"},
      {"\x1b[M #!x", "X 'x'"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST(TerminalInput, BrokenAndOverlongSequencesAreDropped) {
  // These strings are named because the table keeps pointers into them; a temporary's `c_str()`
  // would dangle before the loop ran.
  const std::string overlong = "\x1b[" + std::string(200, '1') + "Ab";
  const std::string many_parameters = "\x1b[" + std::string(40, ';') + "1Ab";
  // A dropped sequence must not take the following input with it. The overlong ones end at their
  // 'A', so 'b' is a key again. A control byte or a new Escape breaks off a sequence and still
  // counts itself, and a byte that cannot continue a UTF-8 character is read afresh, as '(' is.
  // Unlike a bare "\x1b[", a sequence that already has parameters vanishes when the wait ends.
  const Case cases[] = {
      {overlong.c_str(), "B 'b'"},
      {many_parameters.c_str(), "B 'b'"},
      {"\x1b[1;\x03", "C+ctrl"},
      {"\x1b[1;5\x1b[B", "Down"},
      {"\x1b[99~\x1b[1;5X\x1b[>1;2c\x1b[2$yq", "Q 'q'"},
      {"\x1b[[Zq", "Z+shift 'Z'; Q 'q'"},
      {"\xff\xc3(\x80q", "9+shift '('; Q 'q'"},
      {"\x1b[1;5", ""},
      {"\xe2\x94", ""},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST(TerminalInput, LoneEscapeWaitsItsTime) {
  TerminalInput input;
  sf::Event event;
  input.feed("\x1b", 1, 100);
  EXPECT_FALSE(input.poll(event, 100));
  EXPECT_TRUE(input.isWaiting());
  // One millisecond short of the wait is still too early; the next poll, at exactly the wait,
  // gives the key.
  EXPECT_FALSE(input.poll(event, 100 + TerminalInput::ESCAPE_WAIT_MS - 1));
  ASSERT_TRUE(input.poll(event, 100 + TerminalInput::ESCAPE_WAIT_MS));
  EXPECT_EQ(describe(event), "v Escape");
  // The release was queued together with the press and has no wait of its own.
  EXPECT_EQ(drain(input, 125), "^ Escape");
  EXPECT_FALSE(input.isWaiting());

  // The rest of a sequence in time makes it a key; the wait counts from the last byte.
  input.feed("\x1b[1;", 4, 200);
  EXPECT_FALSE(input.poll(event, 210));
  input.feed("5", 1, 220);
  // By now 40 ms have passed since the first bytes but only 20 since the last one, so the sequence
  // is still open.
  EXPECT_FALSE(input.poll(event, 240));
  input.feed("A", 1, 240);
  EXPECT_EQ(drain(input, 240), "Up+ctrl");
  EXPECT_FALSE(input.isWaiting());
}

TEST(TerminalInput, RepliesToTheQueriesAreNoKeys) {
  struct ReplyCase {
    const char* bytes;
    const char* events;
    // Both are empty until the terminal has answered, which keeps "not known yet" apart from "not
    // supported".
    std::optional<bool> synchronized;
    std::optional<bool> kitty;
  };
  // For mode 2026, the states 1 and 2 mean it can be switched, while 0 and 4 mean it cannot. The
  // reply ending in 'c' is one that terminals give in any case, so when it comes, whatever is
  // still unanswered becomes false. The last row shows that a later answer still turns such a
  // false into true.
  const ReplyCase cases[] = {
      {"", "", std::nullopt, std::nullopt},
      {"\x1b[?2026;2$y", "", true, std::nullopt},
      {"\x1b[?2026;1$yx\x1b[?0u", "X 'x'", true, true},
      {"\x1b[?2026;0$y\x1b[?62;22c", "", false, false},
      {"\x1b[?2026;4$y\x1b[?5u\x1b[?1;2c", "", false, true},
      {"\x1b[?1004;1$y\x1b[?64;1;2;6c", "", false, false},
      {"\x1b[?62c\x1b[?2026;2$y", "", true, false},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    TerminalInput input;
    input.feed(c.bytes, std::string(c.bytes).size(), 0);
    EXPECT_EQ(drain(input, 0), c.events);
    EXPECT_EQ(input.synchronizedOutput(), c.synchronized);
    EXPECT_EQ(input.kittyKeyboard(), c.kitty);
  }
}

TEST(TerminalInput, KittyKeyboardGivesRealPressesRepeatsAndReleases) {
  // The number after the colon is the kind of event: 1 or none for a press, 2 for a repeat, 3 for
  // a release. A repeat comes out as another press with its text. In "59:58;2" the second code is
  // the shifted character, so the key is ';' and the text ':'. A character without a key of its
  // own, such as é, gives text only, and an unknown code gives nothing.
  const Case cases[] = {
      {"\x1b[97u\x1b[97;1:2u\x1b[97;1:3u", "v A; 'a'; v A; 'a'; ^ A"},
      {"\x1b[97;2:1u\x1b[97;2:3u", "v A+shift; 'A'; ^ A+shift"},
      {"\x1b[59:58;2u", "v ;+shift; ':'"},
      {"\x1b[97;5u\x1b[97;5:3u", "v A+ctrl; ^ A+ctrl"},
      {"\x1b[1;1:1A\x1b[1;1:3A\x1b[5;5:3~\x1b[57427~", "v Up; ^ Up; ^ PageUp+ctrl"},
      {"\x1b[27u\x1b[13;1:3u\x1b[57441;2u\x1b[57399u", "v Escape; ^ Enter; v LShift+shift; v Numpad0"},
      {"\x1b[233;1;233u\x1b[233;1:3u", "U+233"},
      {"q\x1b[57999u", "v Q; 'q'; ^ Q"},
  };
  // Passing true switches the protocol on and leaves presses and releases unmerged.
  expectCases(std::begin(cases), std::end(cases), true);
  // Without the protocol switched on, every report is a press and its release.
  EXPECT_EQ(fedWhole("\x1b[97;1:3u"), "A 'a'");
}

TEST(TerminalInput, HeldBytesAreBounded) {
  TerminalInput input;
  // Fills the buffer exactly to its limit, so the next byte fed is the first that finds no room.
  const std::string flood(TerminalInput::MAX_PENDING, 'a');
  input.feed(flood.data(), flood.size(), 0);
  input.feed("b", 1, 0);
  sf::Event event;
  std::size_t presses = 0;
  bool saw_b = false;
  while (input.poll(event, 0)) {
    if (event.type == sf::Event::KeyPressed) {
      presses++;
      saw_b = saw_b || event.key.code == sf::Keyboard::B;
    }
  }
  // An exact count shows both sides of the limit: every byte up to it is kept, and the one beyond
  // is dropped rather than pushing out an older one.
  EXPECT_EQ(presses, TerminalInput::MAX_PENDING);
  EXPECT_FALSE(saw_b);
  // Polling has made room again, so the same byte is now accepted.
  input.feed("b", 1, 0);
  EXPECT_EQ(drain(input, 0), "B 'b'");
}

}  // namespace
