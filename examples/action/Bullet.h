#ifndef ACTION_BULLET_H
#define ACTION_BULLET_H

#include <orvik/core/EventCollision.h>
#include <orvik/world/Object.h>

/// A shot: flies straight on, breaks the first rock it meets and scores for it, and is
/// deleted when it hits or leaves the world.
class Bullet : public ov::Object {
 public:
  Bullet(ov::Vector position, ov::Vector heading);

  int eventHandler(const ov::Event* p_e) override;

 private:
  void onCollision(const ov::EventCollision* p_collision);
};

#endif
