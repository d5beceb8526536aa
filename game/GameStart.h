#ifndef SEVRA_GAME_START_H
#define SEVRA_GAME_START_H

#include <orvik/display/ViewObject.h>

namespace ov {
class Music;
}

/// The title screen with its looping tune: P leads to the first information page, Q quits.
/// It is never deleted; a closing screen wakes it up again.
class GameStart : public ov::ViewObject {
 public:
  GameStart();
  ~GameStart() override;

  /// Looks only at the key of keyboard events, pressed or released; 1 for every keyboard
  /// event, 0 for others.
  int eventHandler(const ov::Event* p_e) override;

  /// Draws the title picture.
  int draw() override;

  /// Shows the title again and restarts its tune, looped.
  void wake();

 private:
  ov::Music* music;  // not owned: belongs to the resource manager
};

#endif
