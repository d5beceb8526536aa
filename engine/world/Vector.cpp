/*
 * Componentwise float arithmetic for a small value type, where normalize(), scale() and += change
 * the vector in place while + and - return a new one.
 */
#include <orvik/world/Vector.h>

#include <cmath>

namespace ov {

Vector::Vector(float init_x, float init_y) : x(init_x), y(init_y) {}

float Vector::getX() const { return x; }
float Vector::getY() const { return y; }
void Vector::setX(float new_x) { x = new_x; }
void Vector::setY(float new_y) { y = new_y; }

void Vector::setXY(float new_x, float new_y) {
  x = new_x;
  y = new_y;
}

float Vector::getMagnitude() const {
  float squares = x * x + y * y;
  return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

void Vector::normalize() {
  float length = getMagnitude();
  // Keeps the zero vector from being divided by zero, which would turn both components into NaN.
  // For (3, 4) the length is 5 and the result (0.6, 0.8).
  if (length > 0) {
    x /= length;
    y /= length;
  }
}

void Vector::scale(float s) {
  x *= s;
  y *= s;
}

Vector Vector::operator+(const Vector& other) const { return Vector(x + other.x, y + other.y); }

Vector Vector::operator-(const Vector& other) const { return Vector(x - other.x, y - other.y); }

Vector& Vector::operator+=(const Vector& other) {
  x += other.x;
  y += other.y;
  return *this;
}

bool Vector::operator==(const Vector& other) const { return x == other.x && y == other.y; }

bool Vector::operator!=(const Vector& other) const { return !(*this == other); }

}  // namespace ov
