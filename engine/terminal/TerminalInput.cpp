/*
 * Decodes the bytes a terminal sends for keys, mouse and query replies into SFML events. feed()
 * appends bytes to `pending`; poll() hands out queued events and, when the queue is empty, decodes
 * one sequence at a time from `start` on. The decoding methods return how many bytes they used,
 * with 0 for a sequence still incomplete, which poll() leaves waiting until more bytes come or
 * ESCAPE_WAIT_MS has passed. Key and mouse sequences end in push(), while replies just set the two
 * optional answers. Both methods take the time from the caller, who must use one clock for them.
 */
#include <orvik/terminal/TerminalInput.h>

#include <orvik/core/Utf8.h>

namespace ov {

// The values stand in the class; these definitions give the constants storage for uses that need
// their address, such as binding to a reference.
const int TerminalInput::ESCAPE_WAIT_MS;
const std::size_t TerminalInput::MAX_PENDING;
const std::size_t TerminalInput::MAX_SEQUENCE;

namespace {

using Key = sf::Keyboard::Key;

const char ESC = 0x1b;
/// The largest number kept of a sequence's parameter; larger ones count as it.
const long PARAMETER_LIMIT = 1000000;

struct PrintableKey {
  Key code;
  bool shift;
};

/// The key of a printable ASCII character on a US layout, and whether it takes Shift.
PrintableKey printableKey(unsigned char c) {
  // Relies on SFML numbering its letters, and below its digits, without gaps: 'c' gives Key::A +
  // 2, which is Key::C.
  if (c >= 'a' && c <= 'z')
    return {static_cast<Key>(Key::A + (c - 'a')), false};
  if (c >= 'A' && c <= 'Z')
    return {static_cast<Key>(Key::A + (c - 'A')), true};
  if (c >= '0' && c <= '9')
    return {static_cast<Key>(Key::Num0 + (c - '0')), false};
  switch (c) {
    case ' ': return {Key::Space, false};
    case '!': return {Key::Num1, true};
    case '"': return {Key::Quote, true};
    case '#': return {Key::Num3, true};
    case '$': return {Key::Num4, true};
    case '%': return {Key::Num5, true};
    case '&': return {Key::Num7, true};
    case '\'': return {Key::Quote, false};
    case '(': return {Key::Num9, true};
    case ')': return {Key::Num0, true};
    case '*': return {Key::Num8, true};
    case '+': return {Key::Equal, true};
    case ',': return {Key::Comma, false};
    case '-': return {Key::Hyphen, false};
    case '.': return {Key::Period, false};
    case '/': return {Key::Slash, false};
    case ':': return {Key::Semicolon, true};
    case ';': return {Key::Semicolon, false};
    case '<': return {Key::Comma, true};
    case '=': return {Key::Equal, false};
    case '>': return {Key::Period, true};
    case '?': return {Key::Slash, true};
    case '@': return {Key::Num2, true};
    case '[': return {Key::LBracket, false};
    case '\\': return {Key::Backslash, false};
    case ']': return {Key::RBracket, false};
    case '^': return {Key::Num6, true};
    case '_': return {Key::Hyphen, true};
    case '`': return {Key::Tilde, false};
    case '{': return {Key::LBracket, true};
    case '|': return {Key::Backslash, true};
    case '}': return {Key::RBracket, true};
    case '~': return {Key::Tilde, true};
    default: return {Key::Unknown, false};
  }
}

/// The key of a CSI sequence ending in a letter (CSI A, CSI 1;5A, ...).
Key letterKey(char final_byte) {
  switch (final_byte) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return Key::Unknown;
  }
}

/// The key of a CSI sequence ending in "~" by its first number (xterm, rxvt and the console).
Key tildeKey(long number) {
  switch (number) {
    case 1: case 7: return Key::Home;
    case 2: return Key::Insert;
    case 3: return Key::Delete;
    case 4: case 8: return Key::End;
    case 5: return Key::PageUp;
    case 6: return Key::PageDown;
    case 11: return Key::F1;
    case 12: return Key::F2;
    case 13: return Key::F3;
    case 14: return Key::F4;
    case 15: return Key::F5;
    case 17: return Key::F6;
    case 18: return Key::F7;
    case 19: return Key::F8;
    case 20: return Key::F9;
    case 21: return Key::F10;
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: return Key::Unknown;
  }
}

/// The key of a kitty keyboard protocol key code beyond ASCII (its functional keys).
Key kittyFunctionalKey(long code) {
  // The ten keypad digits are consecutive in both numberings: 57404 gives Numpad0 + 5.
  if (code >= 57399 && code <= 57408)
    return static_cast<Key>(Key::Numpad0 + (code - 57399));
  // F13 to F15, where SFML's function keys end; codes of higher function keys fall through to
  // Unknown.
  if (code >= 57364 && code <= 57366)
    return static_cast<Key>(Key::F13 + (code - 57364));
  switch (code) {
    case 57362: return Key::Pause;
    case 57363: return Key::Menu;
    case 57410: return Key::Divide;
    case 57411: return Key::Multiply;
    case 57412: return Key::Subtract;
    case 57413: return Key::Add;
    case 57414: return Key::Enter;
    case 57417: return Key::Left;
    case 57418: return Key::Right;
    case 57419: return Key::Up;
    case 57420: return Key::Down;
    case 57421: return Key::PageUp;
    case 57422: return Key::PageDown;
    case 57423: return Key::Home;
    case 57424: return Key::End;
    case 57425: return Key::Insert;
    case 57426: return Key::Delete;
    case 57441: return Key::LShift;
    case 57442: return Key::LControl;
    case 57443: return Key::LAlt;
    case 57444: return Key::LSystem;
    case 57447: return Key::RShift;
    case 57448: return Key::RControl;
    case 57449: return Key::RAlt;
    case 57450: return Key::RSystem;
    default: return Key::Unknown;
  }
}

// A CSI sequence is ESC [, then parameter bytes, then intermediate bytes, then one final byte. The
// three ranges do not overlap, so decodeCsi() can find each part's end by scanning.
bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3f; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7e; }

/// How many bytes the UTF-8 sequence led by `lead` takes; 0 for a byte that leads none.
std::size_t utf8SequenceLength(unsigned char lead) {
  // 0xC0 and 0xC1 could lead only overlong forms and bytes above 0xF4 only values past U+10FFFF,
  // so they lead nothing.
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return 0;
}

// Leaves out control characters, surrogates and the private use area. The kitty protocol numbers
// its functional keys in that area (57417 is U+E049), so they never come out as typed text.
bool isPrintable(char32_t code_point) {
  return code_point >= 0x20 && code_point != 0x7f && !(code_point >= 0x80 && code_point < 0xa0) &&
         !(code_point >= 0xE000 && code_point <= 0xF8FF) && isScalarValue(code_point);
}

}  // namespace

void TerminalInput::feed(const char* bytes, std::size_t count, long long now_ms) {
  if (count == 0)
    return;
  // Decoded bytes are removed here and not after each sequence, which saves moving the rest each
  // time.
  if (start > 0) {
    pending.erase(0, start);
    start = 0;
  }
  // `pending` never grows past MAX_PENDING, so this cannot wrap below zero. Bytes beyond the room
  // are dropped.
  const std::size_t room = MAX_PENDING - pending.size();
  pending.append(bytes, count < room ? count : room);
  // Each feed starts the wait for an unfinished sequence anew.
  last_feed_ms = now_ms;
}

bool TerminalInput::poll(sf::Event& event, long long now_ms) {
  // A loop, because a sequence may give no event at all, as a query reply does; decoding then goes
  // on with the next bytes.
  while (event_next == event_count) {
    event_next = event_count = 0;
    const std::string_view bytes = std::string_view(pending).substr(start);
    if (bytes.empty())
      return false;
    std::size_t used = decode(bytes);
    if (used == 0) {
      // A lone ESC may be the Escape key or the start of a sequence whose rest is on its way; only
      // time tells them apart.
      if (now_ms - last_feed_ms < ESCAPE_WAIT_MS)
        return false;
      // Uses up all the bytes left, so an unfinished sequence cannot hold up later input.
      used = decodeTimedOut(bytes);
    }
    start += used;
    if (start == pending.size()) {
      pending.clear();
      start = 0;
    }
  }
  event = events[event_next++];
  return true;
}

// Tells of bytes not yet decoded; events already in the queue do not count.
bool TerminalInput::isWaiting() const { return start < pending.size(); }

// `kitty_on` says how key reports are to be read, while `kitty_keyboard` is what the terminal
// answered; the caller turns the first on after seeing the second.
void TerminalInput::setKittyKeyboard(bool on) { kitty_on = on; }

std::optional<bool> TerminalInput::synchronizedOutput() const { return synchronized_output; }

std::optional<bool> TerminalInput::kittyKeyboard() const { return kitty_keyboard; }

// Expects at least one byte. When skipOverlong() uses nothing, the overlong sequence has ended and
// the first byte is decoded as usual.
std::size_t TerminalInput::decode(std::string_view bytes) {
  if (skipping) {
    const std::size_t skipped = skipOverlong(bytes);
    if (skipped > 0)
      return skipped;
  }
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == ESC)
    return decodeEscape(bytes);
  if (lead < 0x80) {
    decodeByte(lead, false);
    return 1;
  }
  return decodeText(bytes, 0, false);
}

// After the wait, ESC alone is the Escape key, and ESC [ or ESC O is Alt with that character.
// Other unfinished input is dropped without an event.
std::size_t TerminalInput::decodeTimedOut(std::string_view bytes) {
  if (bytes == "\x1b")
    key(Key::Escape, {}, 0, KeyAction::PRESS_AND_RELEASE);
  else if (bytes == "\x1b[" || bytes == "\x1bO")
    decodeByte(static_cast<unsigned char>(bytes[1]), true);
  return bytes.size();
}

std::size_t TerminalInput::skipOverlong(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[used]);
    if (isParameterByte(c) || isIntermediateByte(c)) {
      used++;
      continue;
    }
    skipping = false;
    // A final byte belongs to the skipped sequence and goes with it: of "5;5ux" four bytes are
    // used and "x" is left. Another byte, such as ESC, starts something new and stays. If the
    // bytes run out first, `skipping` stays on for the next ones.
    return isFinalByte(c) ? used + 1 : used;
  }
  return used;
}

std::size_t TerminalInput::decodeEscape(std::string_view bytes) {
  if (bytes.size() < 2)
    return 0;
  const auto next = static_cast<unsigned char>(bytes[1]);
  if (next == '[')
    return decodeCsi(bytes);
  if (next == 'O')
    return decodeSs3(bytes);
  // Uses just the first ESC, as the second may start a sequence: ESC ESC [ A gives Escape and then
  // Up.
  if (next == ESC) {
    key(Key::Escape, {}, 0, KeyAction::PRESS_AND_RELEASE);
    return 1;
  }
  if (next < 0x80) {
    decodeByte(next, true);
    return 2;
  }
  const std::size_t used = decodeText(bytes, 1, true);
  // Adds the ESC to the length, but passes 0 on unchanged, as it means that the character is not
  // complete yet.
  return used == 0 ? 0 : used + 1;
}

std::size_t TerminalInput::decodeText(std::string_view bytes, std::size_t begin, bool alt) {
  const Utf8Step step = decodeUtf8(bytes, begin);
  if (!step.valid) {
    const std::size_t expected = utf8SequenceLength(static_cast<unsigned char>(bytes[begin]));
    // A cut-off character at the end of the bytes waits for its rest: after 0xE2, which leads
    // three bytes, two bytes at the end give 0. The same two followed by something else are
    // malformed and are skipped without an event.
    const bool unfinished = expected > step.length && begin + step.length == bytes.size();
    return unfinished ? 0 : step.length;
  }
  Modifiers modifiers;
  modifiers.alt = alt;
  const bool text = !alt && isPrintable(step.code_point);
  // No SFML key is named for such a character, so key() sends just the text, and nothing at all
  // with Alt.
  key(Key::Unknown, modifiers, text ? step.code_point : 0, KeyAction::PRESS_AND_RELEASE);
  return step.length;
}

void TerminalInput::decodeByte(unsigned char byte, bool alt) {
  Modifiers modifiers;
  modifiers.alt = alt;
  // Enter, Tab and Backspace are tested before the control range, as they share their bytes with
  // Ctrl-M, Ctrl-J, Ctrl-I and Ctrl-H; those combinations come out as the named keys.
  if (byte == '\r' || byte == '\n') {
    key(Key::Enter, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  } else if (byte == '\t') {
    key(Key::Tab, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  } else if (byte == 0x7f || byte == 0x08) {
    key(Key::BackSpace, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  } else if (byte == ESC) {
    key(Key::Escape, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  } else if (byte < 0x20) {
    modifiers.control = true;
    Key code = Key::Unknown;
    // Ctrl with a letter sends the letter's place in the alphabet: byte 3 gives Key::A + 2, so
    // Ctrl-C. Byte 0 is taken as Ctrl-Space, and 0x1c to 0x1f as Ctrl with the keys of \, ], ^ and
    // _.
    if (byte == 0)
      code = Key::Space;
    else if (byte <= 0x1a)
      code = static_cast<Key>(Key::A + (byte - 1));
    else
      code = byte == 0x1c ? Key::Backslash : (byte == 0x1d ? Key::RBracket : (byte == 0x1e ? Key::Num6 : Key::Hyphen));
    key(code, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  } else {
    const PrintableKey printable = printableKey(byte);
    modifiers.shift = printable.shift;
    // With Alt the character is a shortcut and not typing, so no text goes with it.
    key(printable.code, modifiers, alt ? 0 : byte, KeyAction::PRESS_AND_RELEASE);
  }
}

std::size_t TerminalInput::decodeCsi(std::string_view bytes) {
  if (bytes.size() < 3)
    return 0;
  if (bytes[2] == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (bytes.size() < 4)
      return 0;
    const char last = bytes[3];
    // Not a function key: the three bytes are dropped and the fourth is decoded on its own.
    if (last < 'A' || last > 'E')
      return 3;
    key(static_cast<Key>(Key::F1 + (last - 'A')), {}, 0, KeyAction::PRESS_AND_RELEASE);
    return 4;
  }
  std::size_t end = 2;
  while (end < bytes.size() && isParameterByte(static_cast<unsigned char>(bytes[end])))
    end++;
  const std::size_t parameters_end = end;
  while (end < bytes.size() && isIntermediateByte(static_cast<unsigned char>(bytes[end])))
    end++;
  // Tested before the wait for more bytes, so a sequence without an end cannot fill `pending`.
  // `skipping` keeps its remaining digits from being read as typed text.
  if (end >= MAX_SEQUENCE) {
    skipping = true;
    return end;
  }
  if (end == bytes.size())
    return 0;
  const auto final_byte = static_cast<unsigned char>(bytes[end]);
  // A byte that cannot be part of the sequence breaks it off and is left for the next round: ESC [
  // 1 ESC [ A drops three bytes and then gives Up.
  if (!isFinalByte(final_byte))
    return end;
  if (final_byte == 'M' && end == 2) {
    // A mouse report in the old X10 form, never asked for: its three bytes are dropped.
    return bytes.size() < 6 ? 0 : 6;
  }
  const char intermediate = end > parameters_end ? bytes[end - 1] : 0;
  // For ESC [ 1 ; 5 A the text is "1;5" and the final byte 'A', and six bytes are used.
  handleCsi(bytes.substr(2, parameters_end - 2), intermediate, static_cast<char>(final_byte));
  return end + 1;
}

std::size_t TerminalInput::decodeSs3(std::string_view bytes) {
  if (bytes.size() < 3)
    return 0;
  std::size_t last = 2;
  long modifier_number = 1;
  if (bytes[2] >= '1' && bytes[2] <= '9') {
    // Some terminals put the modifier between SS3 and the key: ESC O 5 P.
    if (bytes.size() < 4)
      return 0;
    modifier_number = bytes[2] - '0';
    last = 3;
  }
  const auto final_byte = static_cast<unsigned char>(bytes[last]);
  if (!isFinalByte(final_byte)) {
    // No key follows, so ESC O was Alt with a capital O, and the byte after it is left to be
    // decoded.
    decodeByte('O', true);
    return 2;
  }
  // The modifier number is one more than the sum of its bits: 5 gives 4, which is Control, so ESC
  // O 5 P is Ctrl-F1.
  const long bits = modifier_number - 1;
  Modifiers modifiers{(bits & 2) != 0, (bits & 4) != 0, (bits & 1) != 0, (bits & 8) != 0};
  const Key code = final_byte == 'M' ? Key::Enter : letterKey(static_cast<char>(final_byte));
  if (code != Key::Unknown)
    key(code, modifiers, 0, KeyAction::PRESS_AND_RELEASE);
  return last + 1;
}

void TerminalInput::handleCsi(std::string_view text, char intermediate, char final_byte) {
  marker = 0;
  if (!text.empty() && (text[0] == '<' || text[0] == '=' || text[0] == '>' || text[0] == '?')) {
    marker = text[0];
    text.remove_prefix(1);
  }
  // -1 marks a number that was not given, which the handlers tell apart from 0. "97:65;2" fills
  // [0][0] with 97, [0][1] with 65 and [1][0] with 2.
  for (auto& parameter : parameters)
    parameter.fill(-1);
  parameter_count = 1;
  int sub = 0;
  for (char c : text) {
    if (c == ';') {
      // Returning here drops the whole sequence; nothing is handled from a part of its numbers.
      if (parameter_count == MAX_PARAMETERS)
        return;
      parameter_count++;
      sub = 0;
    } else if (c == ':') {
      if (sub + 1 == MAX_SUBPARAMETERS)
        return;
      sub++;
    } else if (c >= '0' && c <= '9') {
      long& value = parameters[parameter_count - 1][sub];
      value = value < 0 ? c - '0' : value * 10 + (c - '0');
      // Capped after each digit, so the next multiplication by ten cannot overflow a long.
      if (value > PARAMETER_LIMIT)
        value = PARAMETER_LIMIT;
    } else {
      return;  // A marker byte where a number belongs: no sequence that is ours.
    }
  }
  if (marker == '?')
    handleReply(final_byte, intermediate);
  else if (marker == '<' && intermediate == 0 && (final_byte == 'M' || final_byte == 'm'))
    handleMouse(final_byte);
  else if (marker == 0 && intermediate == 0)
    handleKeyReport(final_byte);
}

void TerminalInput::handleReply(char final_byte, char intermediate) {
  if (final_byte == 'y' && intermediate == '$' && parameters[0][0] == 2026) {
    const long state = parameters[1][0];
    // States 1 to 3 mean that the terminal knows the mode, set or not; 0 (unknown) and 4
    // (permanently off) count as no support.
    synchronized_output = state == 1 || state == 2 || state == 3;
  } else if (final_byte == 'u' && intermediate == 0) {
    kitty_keyboard = true;
  } else if (final_byte == 'c' && intermediate == 0) {
    // Terminals answer in the order asked and nearly all know this last query, so an answer not
    // here by now is taken as no. One that came earlier is kept.
    if (!synchronized_output)
      synchronized_output = false;
    if (!kitty_keyboard)
      kitty_keyboard = false;
  }
}

void TerminalInput::handleMouse(char final_byte) {
  const long buttons = parameters[0][0];
  const long column = parameters[1][0];
  const long row = parameters[2][0];
  if (parameter_count != 3 || buttons < 0 || column < 1 || row < 1)
    return;
  // The terminal counts cells from 1, the events from 0: "0;12;5" with 'M' is the left button
  // pressed at 11, 4.
  const int x = static_cast<int>(column - 1);
  const int y = static_cast<int>(row - 1);
  sf::Event event;
  if (buttons & 64) {
    // Number 65 has direction 1: the vertical wheel, one step down. 66 and 67 are the horizontal
    // wheel. A wheel has no release, so a final 'm' is ignored.
    const long direction = buttons & 3;
    if (final_byte != 'M' || (buttons & 128))
      return;
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = direction < 2 ? sf::Mouse::VerticalWheel : sf::Mouse::HorizontalWheel;
    event.mouseWheelScroll.delta = direction % 2 == 0 ? 1.f : -1.f;
    event.mouseWheelScroll.x = x;
    event.mouseWheelScroll.y = y;
  } else if (buttons & 32) {
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
  } else {
    static const sf::Mouse::Button BUTTONS[] = {sf::Mouse::Left, sf::Mouse::Middle, sf::Mouse::Right};
    static const sf::Mouse::Button EXTRA_BUTTONS[] = {sf::Mouse::XButton1, sf::Mouse::XButton2};
    const long number = buttons & 3;
    // 3 stands for no button, and there are just two extra buttons; this also keeps the index
    // inside both arrays.
    if (number == 3 || ((buttons & 128) && number > 1))
      return;
    event.type = final_byte == 'M' ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    event.mouseButton.button = (buttons & 128) ? EXTRA_BUTTONS[number] : BUTTONS[number];
    event.mouseButton.x = x;
    event.mouseButton.y = y;
  }
  push(event);
}

void TerminalInput::handleKeyReport(char final_byte) {
  // A missing modifier number is -1 and counts as 1, no modifiers. Bits above the four read below,
  // such as kitty's for Caps Lock and Num Lock, are ignored.
  const long modifier_number = parameters[1][0] < 1 ? 1 : parameters[1][0];
  const long bits = modifier_number - 1;
  Modifiers modifiers{(bits & 2) != 0, (bits & 4) != 0, (bits & 1) != 0, (bits & 8) != 0};
  const KeyAction action = actionOf(parameters[1][1]);
  if (final_byte == 'u') {
    handleUnicodeKey(parameters[0][0], parameters[0][1], parameters[2][0], modifiers, action);
  } else if (final_byte == '~' && parameters[0][0] == 27) {
    // xterm's modifyOtherKeys form: CSI 27 ; modifiers ; code ~
    handleUnicodeKey(parameters[2][0], -1, -1, modifiers, KeyAction::PRESS_AND_RELEASE);
  } else if (final_byte == '~') {
    const Key code = tildeKey(parameters[0][0]);
    // If neither table knows the number, key() gets Unknown without text and sends nothing.
    key(code == Key::Unknown ? kittyFunctionalKey(parameters[0][0]) : code, modifiers, 0, action);
  } else if (final_byte == 'Z') {
    modifiers.shift = true;
    key(Key::Tab, modifiers, 0, action);
  } else {
    const Key code = letterKey(final_byte);
    if (code != Key::Unknown)
      key(code, modifiers, 0, action);
  }
}

void TerminalInput::handleUnicodeKey(long code, long shifted, long text, Modifiers modifiers, KeyAction action) {
  Key key_code = Key::Unknown;
  switch (code) {
    case 9: key_code = Key::Tab; break;
    case 13: key_code = Key::Enter; break;
    case 27: key_code = Key::Escape; break;
    case 8: case 127: key_code = Key::BackSpace; break;
    default:
      if (code >= 0x20 && code < 0x7f)
        key_code = printableKey(static_cast<unsigned char>(code)).code;
      else
        key_code = kittyFunctionalKey(code);
      // Drops a missing code (-1) and unknown functional keys. A printable character without an
      // SFML key, such as code 233, goes on as text.
      if (key_code == Key::Unknown && !isPrintable(static_cast<char32_t>(code < 0 ? 0 : code)))
        return;
  }
  char32_t typed = 0;
  // The text reported by the terminal comes first, then the shifted code, then the capital of a
  // plain letter, then the code itself. "97;2" with 'u' has neither of the first two, so Shift
  // turns 97 into 65, 'A'.
  if (!modifiers.alt && !modifiers.control && !modifiers.system && code >= 0x20 && code != 0x7f) {
    if (text > 0)
      typed = static_cast<char32_t>(text);
    else if (modifiers.shift && shifted > 0)
      typed = static_cast<char32_t>(shifted);
    else if (modifiers.shift && code >= 'a' && code <= 'z')
      typed = static_cast<char32_t>(code - 'a' + 'A');
    else
      typed = static_cast<char32_t>(code);
    if (!isPrintable(typed))
      typed = 0;
  }
  key(key_code, modifiers, typed, action);
}

TerminalInput::KeyAction TerminalInput::actionOf(long event_type) const {
  // Without the protocol a terminal reports no releases, so each report has to stand for both, or
  // the key would seem held for ever.
  if (!kitty_on)
    return KeyAction::PRESS_AND_RELEASE;
  if (event_type == 3)
    return KeyAction::RELEASE;
  // A repeat (2) and a missing type count as presses, so a held key sends KeyPressed again and
  // again.
  return KeyAction::PRESS;
}

void TerminalInput::key(sf::Keyboard::Key code, Modifiers modifiers, char32_t text, KeyAction action) {
  sf::Event event;
  event.key.code = code;
  event.key.alt = modifiers.alt;
  event.key.control = modifiers.control;
  event.key.shift = modifiers.shift;
  event.key.system = modifiers.system;
  const bool named = code != Key::Unknown;
  // The order is KeyPressed, TextEntered, KeyReleased, at most three events for one report. Text
  // comes with a press alone, and a key SFML does not name sends only its text.
  if (action != KeyAction::RELEASE) {
    event.type = sf::Event::KeyPressed;
    if (named)
      push(event);
    if (text != 0) {
      sf::Event typed;
      typed.type = sf::Event::TextEntered;
      typed.text.unicode = static_cast<sf::Uint32>(text);
      push(typed);
    }
  }
  if (action != KeyAction::PRESS && named) {
    event.type = sf::Event::KeyReleased;
    push(event);
  }
}

void TerminalInput::push(const sf::Event& event) {
  // An event that finds the queue full is dropped. poll() decodes only when the queue is empty, so
  // it has to hold just one sequence's events.
  if (event_count < events.size())
    events[event_count++] = event;
}

}  // namespace ov
