#ifndef OV_PAUSE_H
#define OV_PAUSE_H

#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Object.h>

namespace ov {

/// An invisible object that freezes the whole program when its key arrives, pressed or
/// released, and lets it go on at the next key press. While paused it holds the program in
/// its event handler: nothing is stepped, drawn or presented, and every window event is
/// taken from the window and dropped. The input manager looks at the window for it, so that a
/// recording notes the key that ended the pause and a replay takes that key from the record.
class Pause : public Object {
 public:
  /// Enters the world listening to the keyboard, pausing on `key`; writes the line that
  /// tells the player how to resume.
  explicit Pause(KeyboardKey key);

  /// For the pause key: holds the program until a key press, or until the window is asked
  /// to close, which ends the game; 1 afterwards, and 1 for any other key. 0 for other
  /// events, and for the pause key when there is no window to read keys from (headless, unless
  /// replaying a record).
  int eventHandler(const Event* p_e) override;

 private:
  KeyboardKey pauseKey;
};

}  // namespace ov

#endif
