#ifndef OV_EVENT_COLLISION_H
#define OV_EVENT_COLLISION_H

#include <orvik/core/Event.h>
#include <orvik/world/Vector.h>

namespace ov {

const std::string COLLISION_EVENT = "ov-collision";

class Object;

/// Sent by the world to both objects of a collision; object 1 is the one that moved.
class EventCollision : public Event {
 public:
  /// `first` moved onto `second`; `position` is where `first` was going.
  EventCollision(Object* first, Object* second, Vector position);

  /// The object that moved.
  Object* getObject1() const;

  /// The object it ran into.
  Object* getObject2() const;

  /// Where the moving object was going, in world cells.
  Vector getPosition() const;

 private:
  Vector pos;
  Object* p_obj1;
  Object* p_obj2;
};

}  // namespace ov

#endif
