#ifndef HERO_H
#define HERO_H

#include <orvik/core/EventCollision.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Object.h>

// The player: walks while an arrow key is held, is stopped by walls and picks up coins.
// Picking up the last coin ends the game.
class Hero : public ov::Object {
 public:
  explicit Hero(int coins);
  int eventHandler(const ov::Event* p_e) override;

 private:
  void onKey(const ov::EventKeyboard* p_key);
  void onCollision(const ov::EventCollision* p_collision);
  void pickUp(ov::Object* p_coin);

  int coins_left;
  int score = 0;
};

#endif
