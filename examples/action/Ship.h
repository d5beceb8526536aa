#ifndef ACTION_SHIP_H
#define ACTION_SHIP_H

#include <orvik/core/EventCollision.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/world/Object.h>

/// The player's ship: flies while an arrow key is held, fires along its heading with Space,
/// loses a life to every rock it meets. The game ends when no life or no rock is left.
class Ship : public ov::Object {
 public:
  explicit Ship(int lives);

  int eventHandler(const ov::Event* p_e) override;

 private:
  void onKey(const ov::EventKeyboard* p_key);
  void onCollision(const ov::EventCollision* p_collision);
  void onStep();
  void fire();

  ov::Vector heading;
  int lives;
};

#endif
