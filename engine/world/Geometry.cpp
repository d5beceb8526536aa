/*
 * Answers geometric questions about boxes and positions, converts between world and view
 * coordinates, and works out which side of an obstacle a moving object struck. The box tests
 * reduce to valueInRange() on one axis at a time, so touching edges count. getNormal() builds on
 * them: it backs the mover off to a clear spot, then probes shifted copies of the obstacle for
 * contact.
 */
#include <orvik/world/Geometry.h>

#include <cmath>

#include <orvik/core/LogManager.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

namespace ov {

bool boxContainsPosition(Box box, Vector position) {
  Vector corner = box.getCorner();
  return valueInRange(position.getX(), corner.getX(), corner.getX() + box.getHorizontal()) &&
         valueInRange(position.getY(), corner.getY(), corner.getY() + box.getVertical());
}

bool boxIntersectsBox(Box a, Box b) {
  float a_left = a.getCorner().getX();
  float a_right = a_left + a.getHorizontal();
  float a_top = a.getCorner().getY();
  float a_bottom = a_top + a.getVertical();
  float b_left = b.getCorner().getX();
  float b_right = b_left + b.getHorizontal();
  float b_top = b.getCorner().getY();
  float b_bottom = b_top + b.getVertical();
  return rangesOverlap(a_left, a_right, b_left, b_right) && rangesOverlap(a_top, a_bottom, b_top, b_bottom);
}

// Two closed ranges with ordered ends overlap exactly when the low end of one lies in the other:
// 0..2 and 2..5 share 2, which the second test finds.
bool rangesOverlap(float a_low, float a_high, float b_low, float b_high) {
  return valueInRange(a_low, b_low, b_high) || valueInRange(b_low, a_low, a_high);
}

float distance(Vector p1, Vector p2) {
  float dx = std::fabs(p1.getX() - p2.getX());
  float dy = std::fabs(p1.getY() - p2.getY());
  return std::sqrt(dx * dx + dy * dy);
}

bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

Box getWorldBox(const Object* p_o) { return getWorldBox(p_o, p_o->getPosition()); }

Box getWorldBox(const Object* p_o, Vector where) {
  Box box = p_o->getBox();
  box.setCorner(box.getCorner() + where);
  return box;
}

Vector worldToView(Vector world_pos) { return world_pos - WorldManager::getInstance().getView().getCorner(); }

Vector viewToWorld(Vector view_pos) { return view_pos + WorldManager::getInstance().getView().getCorner(); }

namespace {

// Bisects the step in seven tries and keeps the last candidate that was clear, or the current
// position if none was. With contact from 0.6 of the velocity on, it tries 0.5, 1, 0.75, 0.625,
// 0.5625, 0.59375 and 0.609375, and returns the position at 0.59375.
Vector safePosition(const Object* p_mover, Box other) {
  Vector velocity = p_mover->getVelocity();
  Vector safe = p_mover->getPosition();
  float fraction = 0.5f;
  for (int i = 1; i <= 7; i++) {
    Vector step_velocity = velocity;
    step_velocity.scale(fraction);
    Vector candidate = p_mover->getPosition() + step_velocity;
    auto step = static_cast<float>(std::pow(0.5, i));
    if (boxIntersectsBox(getWorldBox(p_mover, candidate), other)) {
      fraction -= step;
    } else {
      safe = candidate;
      fraction += step;
    }
  }
  return safe;
}

struct Neighbour {
  float dx;
  float dy;
};

const Neighbour SIDES[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
const Neighbour DIAGONALS[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// A copy shifted by the full size abuts the original: 4 cells wide at x 10 with dx -1, it covers 6
// to 10.
bool touchesNeighbour(Box mover, Box other, Neighbour n) {
  Vector corner(other.getCorner().getX() + n.dx * other.getHorizontal(),
                other.getCorner().getY() + n.dy * other.getVertical());
  return boxIntersectsBox(mover, Box(corner, other.getHorizontal(), other.getVertical()));
}

}  // namespace

Vector getNormal(const Object* p_mover, const Object* p_other) {
  Box other = getWorldBox(p_other);
  Box mover = getWorldBox(p_mover, safePosition(p_mover, other));
  // Sides go first, since a mover touching a side copy near a corner may touch a diagonal copy
  // too.
  for (const Neighbour* group : {SIDES, DIAGONALS})
    for (int i = 0; i < 4; i++)
      if (touchesNeighbour(mover, other, group[i]))
        return Vector(group[i].dx, group[i].dy);
  LogManager::getInstance().writeLog("getNormal(): collision not detected. Returning (0,0).");
  return Vector(0, 0);
}

}  // namespace ov
