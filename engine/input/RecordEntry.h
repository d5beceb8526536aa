#ifndef OV_RECORD_ENTRY_H
#define OV_RECORD_ENTRY_H

#include <string>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>

namespace ov {

/// The first line of every input record, with its format version.
const char* const RECORD_FIRST_LINE = "orvik-record 1";

/// One event line of an input record: a keyboard or mouse event that the input manager
/// delivered, the key press that ended a pause, or a close request; with the game loop's run
/// (1 for the first run() of the program) and step at which it came, and its order within
/// that step from 0. Its text is one of
///
///     RUN STEP ORDER key pressed|released|down KEY
///     RUN STEP ORDER mouse clicked|pressed|moved left|right|middle|none X Y
///     RUN STEP ORDER resume WINDOW_KEY_CODE
///     RUN STEP ORDER close
///
/// where KEY is the engine key's name (A, F10, SPACE, NUM_1, ...) or, for a key without one,
/// its number, and X and Y are the pointer's cell position.
struct RecordEntry {
  enum class Kind { KEY, MOUSE, RESUME, CLOSE };

  static RecordEntry key(const EventKeyboard& event);
  static RecordEntry mouse(const EventMouse& event);
  static RecordEntry resume(int window_key_code);
  static RecordEntry close();

  /// The line, without its line feed; positions read back exactly.
  std::string toText() const;

  /// Reads a line as `toText` writes it; false, with what is wrong in `error`, for anything
  /// else.
  static bool fromText(const std::string& text, RecordEntry& entry, std::string& error);

  /// Whether this entry comes after `other` in a record.
  bool isAfter(const RecordEntry& other) const;

  Kind kind = Kind::CLOSE;
  int run = 0;
  int step = 0;
  int order = 0;
  EventKeyboard keyboard;
  EventMouse pointer;
  int window_key_code = 0;
};

}  // namespace ov

#endif
