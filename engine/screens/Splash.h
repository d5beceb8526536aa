#ifndef OV_SPLASH_H
#define OV_SPLASH_H

#include <memory>

#include <orvik/resources/Sprite.h>
#include <orvik/world/Object.h>

namespace ov {

/// The engine's name in large letters: it slides in from beyond the right edge of the view,
/// stops, changes its letter style and calls up the emblem, and leaves 75 steps later. Any
/// key ends the splash at once.
class Splash : public Object {
 public:
  /// Enters the world just right of the view, vertically centred, already moving left.
  Splash();
  ~Splash() override;

  /// Counts steps; 1 for a step event, 0 for any other.
  int eventHandler(const Event* p_e) override;

 private:
  void rest();

  std::unique_ptr<Sprite> sprite;
  int countdown;
};

/// Shows the splash in a game loop of its own, between the engine's start-up and the game's
/// own loop. When something other than the splash ends that loop — the player closing the
/// window — the window is closed, so that the game can tell the player has left. 0, or -1
/// when the game manager is not started.
int splash();

}  // namespace ov

#endif
