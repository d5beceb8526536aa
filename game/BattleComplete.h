#ifndef SEVRA_BATTLE_COMPLETE_H
#define SEVRA_BATTLE_COMPLETE_H

#include <orvik/display/ViewObject.h>

namespace ov {
class Sound;
}

/// The battle-won screen. It runs whole inside its constructor: it hides the characters,
/// buttons and text boxes, shows its picture alone for 3 seconds with its sound, brings
/// them back, redraws the world and hands itself to the world for deletion.
class BattleComplete : public ov::ViewObject {
 public:
  BattleComplete();
  ~BattleComplete() override;

  int draw() override;

 private:
  ov::Sound* sound;  // not owned: belongs to the resource manager
};

#endif
