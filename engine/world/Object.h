#ifndef OV_OBJECT_H
#define OV_OBJECT_H

#include "world/Box.h"
#include "world/Vector.h"

namespace ov {

class Event;

/// The base of everything that lives in the world.
class Object {
 public:
  Object();
  virtual ~Object();

  int getId() const;
  bool isActive() const;
  int setActive(bool active = true);
  Box getBox() const;
  void setBox(Box new_box);
  Vector getPosition() const;
  virtual int setPosition(Vector new_position);
  Vector getDirection() const;
  void setDirection(Vector new_direction);
  float getSpeed() const;
  void setSpeed(float new_speed);

  /// The direction scaled by the speed.
  Vector getVelocity() const;

  /// 1 when the event was handled, else 0.
  virtual int eventHandler(const Event* p_e);

 private:
  int id;
  bool is_active = true;
  Box box{Vector(-0.5f, -0.5f), 0.99f, 0.99f};
  Vector position{1, 1};
  Vector direction;
  float speed = 0;
};

}  // namespace ov

#endif
