/*
 * Checks the noise by its properties: its range, its smoothness, its dependence on the seed, and
 * its answer to unusable input. survey() samples any function of two coordinates over a grid and
 * returns the extremes and the steepest small change, so plain and fractal noise in two and three
 * dimensions go through the same limits. The fixture starts the engine because refused settings
 * are checked through its log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <orvik/map/Noise.h>
#include <orvik/map/Rng.h>

#include "support/Engine.h"

namespace {

class NoiseTest : public ovtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }
};

// Samples on a grid of `step`: the spread of the values, and the largest change over a
// thousandth of a unit along either axis.
struct Survey {
  // The range starts inside out, so the first sample between -1 and 1 sets both ends.
  double low = 1, high = -1, largest_change = 0;
};

template <typename Sample>
Survey survey(Sample sample, double step) {
  Survey s;
  // At a step of 0.05 this covers 0 to 14.95 on both axes, 20 samples to a unit, so the seams
  // between lattice cells are crossed many times.
  for (int i = 0; i < 300; i++)
    for (int j = 0; j < 300; j++) {
      double x = i * step, y = j * step;
      double v = sample(x, y);
      s.low = std::min(s.low, v);
      s.high = std::max(s.high, v);
      s.largest_change =
          std::max({s.largest_change, std::fabs(sample(x + 0.001, y) - v), std::fabs(sample(x, y + 0.001) - v)});
    }
  return s;
}

TEST_F(NoiseTest, ValuesFillTheRangeAndChangeSmoothly) {
  ov::Rng rng(4);
  ov::Noise noise(rng);
  ov::Noise fractal(rng);
  ASSERT_EQ(fractal.setFractal(5), 0);
  const double step = 0.05;
  struct Case {
    const char* name;
    Survey s;
  };
  // The plain 3-D case samples a tilted plane, so that z varies along with x and y; the fractal
  // one holds its middle coordinate at 1.7.
  Case cases[] = {
      {"2-D", survey([&](double x, double y) { return noise.get(x, y); }, step)},
      {"3-D", survey([&](double x, double y) { return noise.get(x, y, 0.5 * x - y + 0.3); }, step)},
      {"2-D fractal", survey([&](double x, double y) { return fractal.getFractal(x, y); }, step)},
      {"3-D fractal", survey([&](double x, double y) { return fractal.getFractal(x, 1.7, y); }, step)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(c.s.low, -1.0);
    EXPECT_LE(c.s.high, 1.0);
    // Reaching past 0.5 both ways rules out noise that keeps within the limits only by being
    // nearly flat.
    EXPECT_LT(c.s.low, -0.5);
    EXPECT_GT(c.s.high, 0.5);
    // Gradients stay below about 20 per unit; a seam or jump would show far above it.
    EXPECT_LT(c.s.largest_change, 0.02);
  }
}

TEST_F(NoiseTest, SameSeedSameNoiseOtherSeedOther) {
  ov::Rng a(10), b(10), c(11);
  ov::Noise na(a), nb(b), nc(c);
  int differ = 0;
  for (int i = 0; i < 100; i++) {
    double x = i * 0.37, y = i * 0.11;
    EXPECT_EQ(na.get(x, y), nb.get(x, y));
    EXPECT_EQ(na.get(x, y, x), nb.get(x, y, x));
    differ += na.get(x, y) != nc.get(x, y);
  }
  // Not all 100 can differ: i = 0 is the lattice point (0, 0), where noise is zero whatever the
  // seed.
  EXPECT_GT(differ, 90);
}

TEST_F(NoiseTest, LatticePointsAndUnusableCoordinatesGiveZero) {
  ov::Rng rng(2);
  ov::Noise noise(rng);
  EXPECT_EQ(noise.get(0, 0), 0);
  EXPECT_EQ(noise.get(0, 0, 0), 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The other coordinates are 0.5, off the lattice, so a zero here comes from the bad value. 2e9
  // is finite but is expected to give zero too.
  for (double bad : {nan, inf, -inf, 2e9}) {
    EXPECT_EQ(noise.get(bad, 0.5), 0);
    EXPECT_EQ(noise.get(0.5, 0.5, bad), 0);
  }
}

TEST_F(NoiseTest, RefusesFractalSettingsOutOfRange) {
  ov::Rng rng(2);
  ov::Noise noise(rng);
  struct Case {
    int octaves;
    double lacunarity, gain;
    const char* line;
  };
  // NaN is a case of its own because every ordered comparison with it is false: a test for "below
  // 1 or above 16" alone would let it through.
  const Case cases[] = {
      {0, 2, 0.5, "Noise::setFractal(): Error! Octaves 0, lacunarity 2, gain 0.5 out of range (1 to 16, 1 to 16, above 0 to 1)."},
      {17, 2, 0.5, "Noise::setFractal(): Error! Octaves 17, lacunarity 2, gain 0.5 out of range (1 to 16, 1 to 16, above 0 to 1)."},
      {3, 0.5, 0.5, "Noise::setFractal(): Error! Octaves 3, lacunarity 0.5, gain 0.5 out of range (1 to 16, 1 to 16, above 0 to 1)."},
      {3, 2, 0, "Noise::setFractal(): Error! Octaves 3, lacunarity 2, gain 0 out of range (1 to 16, 1 to 16, above 0 to 1)."},
      {3, std::nan(""), 0.5, "Noise::setFractal(): Error! Octaves 3, lacunarity nan, gain 0.5 out of range (1 to 16, 1 to 16, above 0 to 1)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noise.setFractal(c.octaves, c.lacunarity, c.gain), -1);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
  }
  // The refused calls must leave the settings as they were: still one octave, with which fractal
  // noise equals plain noise.
  EXPECT_EQ(noise.getOctaves(), 1);
  EXPECT_EQ(noise.getFractal(0.3, 0.4), noise.get(0.3, 0.4));
}

}  // namespace
