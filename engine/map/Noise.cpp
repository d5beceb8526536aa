/*
 * Computes simplex noise by skewing a point onto a square lattice, finding the simplex around it
 * and adding one fading gradient term per corner. The gradients come from a permutation table
 * shuffled once in the constructor, so a value depends on the state of the generator at that
 * moment and on the coordinates. The fractal sum calls get() once per octave, scaling frequency
 * and amplitude between calls.
 */
#include <orvik/map/Noise.h>

#include <algorithm>
#include <cmath>

#include <orvik/core/LogManager.h>
#include <orvik/map/Rng.h>

namespace ov {

namespace {

// The midpoints of the cube's twelve edges; in two dimensions the first two components.
constexpr int GRADIENTS[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                  {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

// SKEW_2 stretches the triangular lattice into unit squares, so that floor() finds the cell;
// UNSKEW_2 brings lattice corners back to real coordinates.
const double SKEW_2 = 0.5 * (std::sqrt(3.0) - 1.0);
const double UNSKEW_2 = (3.0 - std::sqrt(3.0)) / 6.0;
constexpr double SKEW_3 = 1.0 / 3.0;
constexpr double UNSKEW_3 = 1.0 / 6.0;
// Scales that bring the sums of the corners' contributions to about [-1, 1].
constexpr double SCALE_2 = 70.0;
constexpr double SCALE_3 = 32.0;

// The bound keeps floored lattice coordinates well within long long, to which get() casts them.
bool inRange(double v) { return std::isfinite(v) && std::fabs(v) <= Noise::MAX_COORDINATE; }

// The weight is the falloff less the squared distance, to the fourth power. It reaches 0 smoothly
// at the edge, so a corner drops out without a jump.
double corner2(double falloff, int g, double x, double y) {
  double t = falloff - x * x - y * y;
  if (t <= 0)
    return 0;
  t *= t;
  return t * t * (GRADIENTS[g][0] * x + GRADIENTS[g][1] * y);
}

double corner3(int g, double x, double y, double z) {
  double t = 0.6 - x * x - y * y - z * z;
  if (t <= 0)
    return 0;
  t *= t;
  return t * t * (GRADIENTS[g][0] * x + GRADIENTS[g][1] * y + GRADIENTS[g][2] * z);
}

double clampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

}  // namespace

// A Fisher-Yates shuffle that makes 255 bounded draws, so it also moves `rng` on for whoever uses
// it next.
Noise::Noise(Rng& rng) {
  for (int i = 0; i < 256; i++)
    permutation[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (std::uint32_t i = 255; i > 0; i--)
    std::swap(permutation[i], permutation[rng.below(i + 1)]);
  // The second copy spares a wrap in gradient(): the largest index is 255, plus 1 for a corner
  // step, plus 255 from the table, which is 511.
  std::copy(permutation.begin(), permutation.begin() + 256, permutation.begin() + 256);
}

int Noise::gradient(int i, int j) const {
  return permutation[static_cast<std::size_t>(i + permutation[static_cast<std::size_t>(j)])] % 12;
}

int Noise::gradient(int i, int j, int k) const {
  auto at = [this](int n) { return permutation[static_cast<std::size_t>(n)]; };
  return at(i + at(j + at(k))) % 12;
}

double Noise::get(double x, double y) const {
  if (!inRange(x) || !inRange(y))
    return 0;
  double s = (x + y) * SKEW_2;
  double fi = std::floor(x + s);
  double fj = std::floor(y + s);
  double t = (fi + fj) * UNSKEW_2;
  double x0 = x - (fi - t);
  double y0 = y - (fj - t);
  // The middle corner lies one step along the larger offset. For (0.5, 0.2) both floors are 0, so
  // x0 = 0.5, y0 = 0.2 and the step is (1, 0).
  int i1 = x0 > y0 ? 1 : 0;
  int j1 = 1 - i1;
  // The mask wraps negative cells too, -1 becoming 255, so the table index stays in range and the
  // gradients repeat every 256 lattice cells.
  int i = static_cast<int>(static_cast<long long>(fi) & 255);
  int j = static_cast<int>(static_cast<long long>(fj) & 255);
  double sum = corner2(0.5, gradient(i, j), x0, y0) +
               corner2(0.5, gradient(i + i1, j + j1), x0 - i1 + UNSKEW_2, y0 - j1 + UNSKEW_2) +
               corner2(0.5, gradient(i + 1, j + 1), x0 - 1 + 2 * UNSKEW_2, y0 - 1 + 2 * UNSKEW_2);
  return clampUnit(SCALE_2 * sum);
}

double Noise::get(double x, double y, double z) const {
  if (!inRange(x) || !inRange(y) || !inRange(z))
    return 0;
  double s = (x + y + z) * SKEW_3;
  double fi = std::floor(x + s);
  double fj = std::floor(y + s);
  double fk = std::floor(z + s);
  double t = (fi + fj + fk) * UNSKEW_3;
  double x0 = x - (fi - t);
  double y0 = y - (fj - t);
  double z0 = z - (fk - t);
  // The two inner corners of the simplex the point lies in, by the order of its offsets.
  int i1 = 0, j1 = 0, k1 = 0, i2 = 0, j2 = 0, k2 = 0;
  if (x0 >= y0) {
    i1 = 1;
    i2 = 1;
    if (y0 >= z0)
      j2 = 1;
    else if (x0 >= z0)
      k2 = 1;
    else {
      // Here z has the largest offset and x the next: (0.1, 0, 0.3) gives the corners (0, 0, 1)
      // and (1, 0, 1).
      i1 = 0;
      k1 = 1;
      k2 = 1;
    }
  } else {
    // With x0 < y0, y is always among the two largest offsets, so the second corner steps along it
    // in all three cases below.
    j2 = 1;
    if (y0 < z0) {
      k1 = 1;
      k2 = 1;
    } else if (x0 < z0) {
      j1 = 1;
      k2 = 1;
    } else {
      j1 = 1;
      i2 = 1;
    }
  }
  int i = static_cast<int>(static_cast<long long>(fi) & 255);
  int j = static_cast<int>(static_cast<long long>(fj) & 255);
  int k = static_cast<int>(static_cast<long long>(fk) & 255);
  double sum = corner3(gradient(i, j, k), x0, y0, z0) +
               corner3(gradient(i + i1, j + j1, k + k1), x0 - i1 + UNSKEW_3, y0 - j1 + UNSKEW_3, z0 - k1 + UNSKEW_3) +
               corner3(gradient(i + i2, j + j2, k + k2), x0 - i2 + 2 * UNSKEW_3, y0 - j2 + 2 * UNSKEW_3,
                       z0 - k2 + 2 * UNSKEW_3) +
               corner3(gradient(i + 1, j + 1, k + 1), x0 - 1 + 3 * UNSKEW_3, y0 - 1 + 3 * UNSKEW_3,
                       z0 - 1 + 3 * UNSKEW_3);
  return clampUnit(SCALE_3 * sum);
}

int Noise::setFractal(int new_octaves, double new_lacunarity, double new_gain) {
  // The ranges are tested as negated conditions so that NaN, which fails every comparison, is
  // refused.
  if (new_octaves < 1 || new_octaves > MAX_OCTAVES || !(new_lacunarity >= 1 && new_lacunarity <= 16) ||
      !(new_gain > 0 && new_gain <= 1)) {
    LogManager::getInstance().writeLog(
        "Noise::setFractal(): Error! Octaves %d, lacunarity %g, gain %g out of range (1 to %d, 1 to 16, above 0 to 1).",
        new_octaves, new_lacunarity, new_gain, MAX_OCTAVES);
    return -1;
  }
  octaves = new_octaves;
  lacunarity = new_lacunarity;
  gain = new_gain;
  return 0;
}

int Noise::getOctaves() const { return octaves; }

double Noise::getFractal(double x, double y) const {
  double sum = 0, amplitude = 1, total = 0, frequency = 1;
  // `total` starts with the amplitude 1, so the divisor is never 0; three octaves at gain 0.5
  // divide by 1.75. An octave whose scaled coordinates pass MAX_COORDINATE adds 0 to `sum` but
  // still counts in `total`.
  for (int o = 0; o < octaves; o++, amplitude *= gain, frequency *= lacunarity) {
    sum += amplitude * get(x * frequency, y * frequency);
    total += amplitude;
  }
  return sum / total;
}

double Noise::getFractal(double x, double y, double z) const {
  double sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int o = 0; o < octaves; o++, amplitude *= gain, frequency *= lacunarity) {
    sum += amplitude * get(x * frequency, y * frequency, z * frequency);
    total += amplitude;
  }
  return sum / total;
}

}  // namespace ov
