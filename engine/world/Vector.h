#ifndef OV_VECTOR_H
#define OV_VECTOR_H

namespace ov {

/// A position, direction or velocity in cells: x grows to the right, y downwards.
class Vector {
 public:
  Vector() = default;

  /// The vector (init_x, init_y).
  Vector(float init_x, float init_y);

  /// The components, in cells.
  ///@{
  float getX() const;
  float getY() const;
  void setX(float new_x);
  void setY(float new_y);
  void setXY(float new_x, float new_y);
  ///@}

  /// Length; the sum of squares in float, its square root in double.
  float getMagnitude() const;

  /// Makes the length 1; the zero vector stays as it is.
  void normalize();

  /// Multiplies both components by `s`.
  void scale(float s);

  /// Componentwise sums and differences.
  ///@{
  Vector operator+(const Vector& other) const;
  Vector operator-(const Vector& other) const;
  Vector& operator+=(const Vector& other);
  ///@}

  /// Exact float equality of both components.
  ///@{
  bool operator==(const Vector& other) const;
  bool operator!=(const Vector& other) const;
  ///@}

 private:
  float x = 0;
  float y = 0;
};

}  // namespace ov

#endif
