#ifndef OV_GEOMETRY_H
#define OV_GEOMETRY_H

#include <orvik/world/Box.h>
#include <orvik/world/Vector.h>

namespace ov {

class Object;

/// Every comparison includes the box's edges.
bool boxContainsPosition(Box box, Vector position);

/// True when the boxes overlap on both axes; touching edges or corners count.
bool boxIntersectsBox(Box a, Box b);

/// True when the ranges `a_low`..`a_high` and `b_low`..`b_high` share a value, ends
/// included: the test of one axis in boxIntersectsBox().
bool rangesOverlap(float a_low, float a_high, float b_low, float b_high);

/// Euclidean distance, wholly in single precision.
float distance(Vector p1, Vector p2);

bool valueInRange(float value, float min, float max);

/// The object's box moved to the object's position, or to `where`.
Box getWorldBox(const Object* p_o);
Box getWorldBox(const Object* p_o, Vector where);

/// Between world positions and positions relative to the world manager's view.
Vector worldToView(Vector world_pos);
Vector viewToWorld(Vector view_pos);

/// The side of `p_other` that `p_mover` ran into: one of the eight unit-grid directions, or
/// (0, 0) with a log line when the mover's safe box lies strictly inside the other's.
Vector getNormal(const Object* p_mover, const Object* p_other);

}  // namespace ov

#endif
