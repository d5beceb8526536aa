/*
 * Holds a corner and two extents that are set independently, so that moving the corner shifts the
 * whole rectangle and keeps its size.
 */
#include <orvik/world/Box.h>

namespace ov {

Box::Box(Vector init_corner, float init_horizontal, float init_vertical)
    : corner(init_corner), horizontal(init_horizontal), vertical(init_vertical) {}

Vector Box::getCorner() const { return corner; }
void Box::setCorner(Vector new_corner) { corner = new_corner; }
float Box::getHorizontal() const { return horizontal; }
void Box::setHorizontal(float new_horizontal) { horizontal = new_horizontal; }
float Box::getVertical() const { return vertical; }
void Box::setVertical(float new_vertical) { vertical = new_vertical; }

// A NaN extent makes a box unequal even to itself.
bool Box::operator==(const Box& other) const {
  return corner == other.corner && horizontal == other.horizontal && vertical == other.vertical;
}

}  // namespace ov
