/*
 * Carries one collision as two plain object pointers and a position; the event neither owns nor
 * deletes the objects, so they must outlive it.
 */
#include <orvik/core/EventCollision.h>

namespace ov {

EventCollision::EventCollision(Object* first, Object* second, Vector position)
    : pos(position), p_obj1(first), p_obj2(second) {
  setType(COLLISION_EVENT);
}

Object* EventCollision::getObject1() const { return p_obj1; }

Object* EventCollision::getObject2() const { return p_obj2; }

Vector EventCollision::getPosition() const { return pos; }

}  // namespace ov
