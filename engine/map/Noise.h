#ifndef OV_NOISE_H
#define OV_NOISE_H

#include <array>
#include <cstdint>

namespace ov {

class Rng;

/// Simplex noise in two and three dimensions, seeded by a generator, and its fractal sum
/// over octaves. Every value lies in [-1, 1]; it changes smoothly with the coordinates and
/// has features about one unit apart. Coordinates that are not finite or lie beyond
/// +-MAX_COORDINATE give 0.
class Noise {
 public:
  /// Draws its permutation of the lattice from `rng`.
  explicit Noise(Rng& rng);

  double get(double x, double y) const;
  double get(double x, double y, double z) const;

  /// Sets the fractal sum: `octaves` layers, each `lacunarity` times the frequency and `gain`
  /// times the amplitude of the one before, divided by the sum of the amplitudes. -1 with a
  /// log line, the settings kept, unless 1 <= octaves <= MAX_OCTAVES, 1 <= lacunarity <= 16 and
  /// 0 < gain <= 1.
  int setFractal(int octaves, double lacunarity = 2.0, double gain = 0.5);

  int getOctaves() const;

  /// The fractal sum at a point; one octave (the default) is get().
  ///@{
  double getFractal(double x, double y) const;
  double getFractal(double x, double y, double z) const;
  ///@}

  static constexpr int MAX_OCTAVES = 16;
  static constexpr double MAX_COORDINATE = 1e9;

 private:
  int gradient(int i, int j) const;
  int gradient(int i, int j, int k) const;

  std::array<std::uint8_t, 512> permutation{};
  int octaves = 1;
  double lacunarity = 2.0;
  double gain = 0.5;
};

}  // namespace ov

#endif
