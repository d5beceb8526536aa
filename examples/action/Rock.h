#ifndef ACTION_ROCK_H
#define ACTION_ROCK_H

#include <orvik/world/Object.h>

/// A drifting rock, drawn as a grey disc. It bounces back into the world when it leaves it.
class Rock : public ov::Object {
 public:
  Rock(ov::Vector position, ov::Vector velocity);

  int eventHandler(const ov::Event* p_e) override;

  /// Breaks the rock up: a boom, and it is gone at the end of this step. From now on it
  /// collides with nothing, so one rock is never counted twice.
  void shatter();
};

#endif
