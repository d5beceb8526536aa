#ifndef DEMO_KEY_SCRIPT_H
#define DEMO_KEY_SCRIPT_H

#include <cstddef>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Object.h>

/// A key going down or up at a given step of the game loop.
struct ScriptedKey {
  int step;
  ov::KeyboardKey key;
  ov::KeyboardAction action;
};

/// Plays keys to the game without a player: at each scripted step it hands a keyboard event
/// to the input manager's dispatch, which delivers it exactly as it delivers the window's
/// keys. At `end_step` it ends the game, so a scripted run always stops on its own.
class KeyScript : public ov::Object {
 public:
  KeyScript(std::vector<ScriptedKey> keys, int end_step);

  int eventHandler(const ov::Event* p_e) override;

 private:
  std::vector<ScriptedKey> keys;
  std::size_t next_key = 0;
  int end_step;
};

/// Whether the program's arguments ask for the scripted run ("--demo").
bool demoRequested(int argc, char* argv[]);

#endif
