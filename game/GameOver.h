#ifndef SEVRA_GAME_OVER_H
#define SEVRA_GAME_OVER_H

#include <orvik/display/ViewObject.h>

/// The closing screen, showing the victory or the defeat for one pass of its animation.
/// When it goes, it takes the whole campaign with it and wakes the title screen up.
class GameOver : public ov::ViewObject {
 public:
  /// Plays the "gameover" sound for both outcomes.
  explicit GameOver(bool victory);

  /// Marks every object but the title screen for deletion and wakes the title screen; does
  /// nothing while the world itself is shutting down.
  ~GameOver() override;

  /// Counts down one step per step event and hands itself to the world for deletion when
  /// its time is up; 1 for step events, 0 for others.
  int eventHandler(const ov::Event* p_e) override;

  int draw() override;

 private:
  int timeToLive = 0;  // in steps
};

#endif
