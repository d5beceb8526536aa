/*
 * Converts input events to single lines of text and back, so that a record can be written and read
 * again. The factories copy an event into an entry, and toText writes its three place numbers
 * followed by the words for its kind. fromText splits a line into words, reads the place numbers
 * and passes the word list to the reader for that kind of event. Writer and readers share the name
 * tables here, so a changed name affects both directions. A failing reader puts a message in the
 * caller's string and returns false.
 */
#include <orvik/input/RecordEntry.h>

#include <SFML/Window/Keyboard.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace ov {

namespace {

// The index of a name is the number of its KeyboardKey: keyName indexes with the key and readKey
// casts the index back. A name added or moved here must therefore match the enum's numbering, or
// records would name the wrong key.
const char* const KEY_NAMES[] = {
    "SPACE",
    "ENTER",
    "ESCAPE",
    "TAB",
    "LEFT",
    "RIGHT",
    "UP",
    "DOWN",
    "PAUSE",
    "SUBTRACT",
    "ADD",
    "TILDE",
    "PERIOD",
    "COMMA",
    "SLASH",
    "EQUAL",
    "BACKSLASH",
    "MULTIPLY",
    "QUOTE",
    "SEMICOLON",
    "LEFT_CONTROL",
    "RIGHT_CONTROL",
    "LEFT_SHIFT",
    "RIGHT_SHIFT",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "NUM_1",
    "NUM_2",
    "NUM_3",
    "NUM_4",
    "NUM_5",
    "NUM_6",
    "NUM_7",
    "NUM_8",
    "NUM_9",
    "NUM_0",
    "BACKSPACE",
};
// Taken from the array itself, so the bounds in keyName and readKey follow when a name is added.
const int NAMED_KEYS = static_cast<int>(std::size(KEY_NAMES));

/// Window keys without an engine key of their own become their code plus 97.
const int LARGEST_KEY = sf::Keyboard::KeyCount - 1 + 97;

const std::pair<const char*, KeyboardAction> KEY_ACTIONS[] = {
    {"pressed", KeyboardAction::KEY_PRESSED},
    {"released", KeyboardAction::KEY_RELEASED},
    {"down", KeyboardAction::KEY_DOWN},
};

const std::pair<const char*, MouseAction> MOUSE_ACTIONS[] = {
    {"clicked", MouseAction::CLICKED},
    {"pressed", MouseAction::PRESSED},
    {"moved", MouseAction::MOVED},
};

const std::pair<const char*, MouseButton> MOUSE_BUTTONS[] = {
    {"left", MouseButton::LEFT},
    {"right", MouseButton::RIGHT},
    {"middle", MouseButton::MIDDLE},
    {"none", MouseButton::UNDEFINED_MOUSE_BUTTON},
};

// A value that is not in the table is written as its number, so the line still shows what it was.
template <typename Value, size_t N>
std::string nameOf(const std::pair<const char*, Value> (&names)[N], Value value) {
  for (const auto& [name, named] : names)
    if (named == value)
      return name;
  return std::to_string(static_cast<int>(value));
}

// Accepts only the exact, case-sensitive names of the table and leaves `value` alone when there is
// no match.
template <typename Value, size_t N>
bool valueOf(const std::pair<const char*, Value> (&names)[N], const std::string& name, Value& value) {
  for (const auto& [known, named] : names) {
    if (name == known) {
      value = named;
      return true;
    }
  }
  return false;
}

std::string keyName(KeyboardKey key) {
  int number = static_cast<int>(key);
  return number >= 0 && number < NAMED_KEYS ? KEY_NAMES[number] : std::to_string(number);
}

// Accepts a decimal number only if it fills the whole text and lies within `low` to `high`, both
// included. `value` is written on success only.
bool readInt(const std::string& text, long low, long high, int& value) {
  if (text.empty())
    return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail.
  errno = 0;
  long number = std::strtol(text.c_str(), &end, 10);
  // For "12x" strtol stops at the x, so `end` falls short of the text's end and the field is
  // refused. The range is tested while the number is still a long, before the cast to int could
  // change it.
  if (end != text.c_str() + text.size() || errno == ERANGE || number < low || number > high)
    return false;
  value = static_cast<int>(number);
  return true;
}

// Names are tried before numbers. A bare digit is a key number, not a digit key: "5" gives the key
// at index 5, RIGHT, while the 5 key is written NUM_5.
bool readKey(const std::string& text, KeyboardKey& key) {
  for (int number = 0; number < NAMED_KEYS; number++) {
    if (text == KEY_NAMES[number]) {
      key = static_cast<KeyboardKey>(number);
      return true;
    }
  }
  int number = 0;
  // Reads back the numbers that keyName writes for keys without a name, from -1 up to the largest
  // shifted window code.
  if (!readInt(text, -1, LARGEST_KEY, number))
    return false;
  key = static_cast<KeyboardKey>(number);
  return true;
}

bool readCoordinate(const std::string& text, float& value) {
  if (text.empty())
    return false;
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  // strtof also accepts "inf" and "nan" and returns infinity on overflow; the finite test refuses
  // all three.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

/// The shortest text that reads back as exactly this number.
std::string coordinateText(float value) {
  char text[32];
  // Nine significant digits are enough to restore any float, so the last try succeeds for every
  // finite value. 0.5 is done at six digits, while a third needs eight: 0.33333334.
  for (int digits = 6; digits <= 9; digits++) {
    std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value)
      break;
  }
  return text;
}

// Returns false so that a reader can set its message and leave in one statement.
bool fail(std::string& error, const std::string& what) {
  error = what;
  return false;
}

// The word count includes RUN, STEP, ORDER and the event word, so the action is field 4 and the
// key field 5. Both are parsed into locals first, so a bad word leaves the entry's kind and
// keyboard event as they were.
bool readKeyEvent(const std::vector<std::string>& fields, RecordEntry& entry, std::string& error) {
  if (fields.size() != 6)
    return fail(error, "a key event has an action and a key");
  KeyboardAction action = KeyboardAction::UNDEFINED_KEYBOARD_ACTION;
  if (!valueOf(KEY_ACTIONS, fields[4], action))
    return fail(error, "'" + fields[4] + "' is no key action (pressed, released, down)");
  KeyboardKey key = KeyboardKey::UNDEFINED_KEY;
  if (!readKey(fields[5], key))
    return fail(error, "'" + fields[5] + "' is no key");
  entry.kind = RecordEntry::Kind::KEY;
  entry.keyboard.setKeyboardAction(action);
  entry.keyboard.setKey(key);
  return true;
}

bool readMouseEvent(const std::vector<std::string>& fields, RecordEntry& entry, std::string& error) {
  // Four leading words, then action, button, X and Y. The exact count also makes the fixed indexes
  // below valid.
  if (fields.size() != 8)
    return fail(error, "a mouse event has an action, a button and a position");
  MouseAction action = MouseAction::UNDEFINED_MOUSE_ACTION;
  if (!valueOf(MOUSE_ACTIONS, fields[4], action))
    return fail(error, "'" + fields[4] + "' is no mouse action (clicked, pressed, moved)");
  MouseButton button = MouseButton::UNDEFINED_MOUSE_BUTTON;
  if (!valueOf(MOUSE_BUTTONS, fields[5], button))
    return fail(error, "'" + fields[5] + "' is no mouse button (left, right, middle, none)");
  float x = 0;
  float y = 0;
  if (!readCoordinate(fields[6], x) || !readCoordinate(fields[7], y))
    return fail(error, "'" + fields[6] + " " + fields[7] + "' is no position");
  entry.kind = RecordEntry::Kind::MOUSE;
  entry.pointer.setMouseAction(action);
  entry.pointer.setMouseButton(button);
  entry.pointer.setMousePosition(Vector(x, y));
  return true;
}

// Handles the two events that carry no keyboard or mouse event object.
bool readPauseEnd(const std::vector<std::string>& fields, RecordEntry& entry, std::string& error) {
  if (fields[3] == "close") {
    if (fields.size() != 4)
      return fail(error, "a close request has nothing after it");
    entry.kind = RecordEntry::Kind::CLOSE;
    return true;
  }
  // The size test must come first, since it guards fields[4]. The code is a raw window key code,
  // not an engine key, and -1 stands for the unknown key.
  if (fields.size() != 5 || !readInt(fields[4], -1, sf::Keyboard::KeyCount - 1, entry.window_key_code))
    return fail(error, "a resume has the window code of its key");
  entry.kind = RecordEntry::Kind::RESUME;
  return true;
}

}  // namespace

// Like the other factories, this leaves run, step and order at 0; they have to be set before the
// entry's text or its place in a record means anything.
RecordEntry RecordEntry::key(const EventKeyboard& event) {
  RecordEntry entry;
  entry.kind = Kind::KEY;
  entry.keyboard.setKey(event.getKey());
  entry.keyboard.setKeyboardAction(event.getKeyboardAction());
  return entry;
}

RecordEntry RecordEntry::mouse(const EventMouse& event) {
  RecordEntry entry;
  entry.kind = Kind::MOUSE;
  entry.pointer.setMouseAction(event.getMouseAction());
  entry.pointer.setMouseButton(event.getMouseButton());
  entry.pointer.setMousePosition(event.getMousePosition());
  return entry;
}

RecordEntry RecordEntry::resume(int window_key_code) {
  RecordEntry entry;
  entry.kind = Kind::RESUME;
  entry.window_key_code = window_key_code;
  return entry;
}

RecordEntry RecordEntry::close() {
  RecordEntry entry;
  entry.kind = Kind::CLOSE;
  return entry;
}

// The switch has no default, and CLOSE leaves it to reach the final return, which adds no further
// fields.
std::string RecordEntry::toText() const {
  std::string place = std::to_string(run) + " " + std::to_string(step) + " " + std::to_string(order) + " ";
  switch (kind) {
    case Kind::KEY:
      return place + "key " + nameOf(KEY_ACTIONS, keyboard.getKeyboardAction()) + " " +
             keyName(keyboard.getKey());
    case Kind::MOUSE: {
      Vector at = pointer.getMousePosition();
      return place + "mouse " + nameOf(MOUSE_ACTIONS, pointer.getMouseAction()) + " " +
             nameOf(MOUSE_BUTTONS, pointer.getMouseButton()) + " " + coordinateText(at.getX()) + " " +
             coordinateText(at.getY());
    }
    case Kind::RESUME:
      return place + "resume " + std::to_string(window_key_code);
    case Kind::CLOSE:
      break;
  }
  return place + "close";
}

bool RecordEntry::fromText(const std::string& text, RecordEntry& entry, std::string& error) {
  // Extraction by words treats any run of whitespace as one separator, so leading, trailing and
  // doubled spaces do not matter.
  std::istringstream words(text);
  std::vector<std::string> fields{std::istream_iterator<std::string>(words),
                                  std::istream_iterator<std::string>()};
  // Guarantees that the three numbers and the event word exist before they are indexed.
  if (fields.size() < 4)
    return fail(error, "expected RUN STEP ORDER and an event, have '" + text + "'");
  // These go straight into `entry`, so it may be partly changed when false is returned; use it
  // only after true.
  if (!readInt(fields[0], 0, INT_MAX, entry.run) || !readInt(fields[1], 0, INT_MAX, entry.step) ||
      !readInt(fields[2], 0, INT_MAX, entry.order))
    return fail(error, "'" + fields[0] + " " + fields[1] + " " + fields[2] + "' is no RUN STEP ORDER");
  if (fields[3] == "key")
    return readKeyEvent(fields, entry, error);
  if (fields[3] == "mouse")
    return readMouseEvent(fields, entry, error);
  if (fields[3] == "resume" || fields[3] == "close")
    return readPauseEnd(fields, entry, error);
  return fail(error, "'" + fields[3] + "' is no event (key, mouse, resume, close)");
}

// Compares run first, then step, then order: 1 5 0 comes after 1 4 7. Entries with equal places
// are not after each other, whatever their events.
bool RecordEntry::isAfter(const RecordEntry& other) const {
  return std::tie(run, step, order) > std::tie(other.run, other.step, other.order);
}

}  // namespace ov
