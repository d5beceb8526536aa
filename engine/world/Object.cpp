#include "world/Object.h"

namespace ov {

namespace {
int next_id = 1;
}

Object::Object() : id(next_id++) {}

Object::~Object() = default;

int Object::getId() const { return id; }
bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
  is_active = active;
  return 0;
}

Box Object::getBox() const { return box; }
void Object::setBox(Box new_box) { box = new_box; }
Vector Object::getPosition() const { return position; }

int Object::setPosition(Vector new_position) {
  position = new_position;
  return 0;
}

Vector Object::getDirection() const { return direction; }
void Object::setDirection(Vector new_direction) { direction = new_direction; }
float Object::getSpeed() const { return speed; }
void Object::setSpeed(float new_speed) { speed = new_speed; }

Vector Object::getVelocity() const {
  Vector velocity = direction;
  velocity.scale(speed);
  return velocity;
}

int Object::eventHandler(const Event*) { return 0; }

}  // namespace ov
