#ifndef OV_VECTOR_H
#define OV_VECTOR_H

namespace ov {

/// A position, direction or velocity in cells: x grows to the right, y downwards.
class Vector {
 public:
  Vector() = default;
  Vector(float init_x, float init_y);

  float getX() const;
  float getY() const;
  void setX(float new_x);
  void setY(float new_y);
  void setXY(float new_x, float new_y);

  /// Length; the sum of squares in float, its square root in double.
  float getMagnitude() const;

  /// Makes the length 1; the zero vector stays as it is.
  void normalize();

  void scale(float s);

  Vector operator+(const Vector& other) const;
  Vector operator-(const Vector& other) const;
  Vector& operator+=(const Vector& other);

  /// Exact float equality of both components.
  bool operator==(const Vector& other) const;
  bool operator!=(const Vector& other) const;

 private:
  float x = 0;
  float y = 0;
};

}  // namespace ov

#endif
