#ifndef OV_BOX_H
#define OV_BOX_H

#include <orvik/world/Vector.h>

namespace ov {

/// An axis-aligned rectangle in cells: the corner with the smallest x and y, and the extents
/// along x and y. Every test includes the edges; extents are not validated.
class Box {
 public:
  Box() = default;

  /// The box from `init_corner` extending `init_horizontal` cells right and
  /// `init_vertical` cells down.
  Box(Vector init_corner, float init_horizontal, float init_vertical);

  /// The corner with the smallest x and y.
  ///@{
  Vector getCorner() const;
  void setCorner(Vector new_corner);
  ///@}

  /// The extent along x, in cells.
  ///@{
  float getHorizontal() const;
  void setHorizontal(float new_horizontal);
  ///@}

  /// The extent along y, in cells.
  ///@{
  float getVertical() const;
  void setVertical(float new_vertical);
  ///@}

  /// Exact equality of the corner and both extents.
  bool operator==(const Box& other) const;

 private:
  Vector corner;
  float horizontal = 0;
  float vertical = 0;
};

}  // namespace ov

#endif
