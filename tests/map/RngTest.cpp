/*
 * Checks the random number generator from its raw output up: known PCG numbers first, then the
 * integers, floats, dice and choices derived from them, then saving and restoring the state. The
 * seeds are fixed, so the statistical checks give the same result on each run. Refused calls must
 * return -1, log their reason and leave the state untouched, which is why the fixture starts the
 * engine and several tests compare getState() before and after.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <orvik/map/Rng.h>
#include <orvik/world/Object.h>

#include "support/Engine.h"

namespace {

class RngTest : public ovtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }
};

// The output of the PCG family's reference demonstration (pcg32-demo, seed 42, stream 54),
// and a second seed worked through the reference algorithm separately.
TEST_F(RngTest, GivesTheReferenceNumbers) {
  ov::Rng demo(42, 54);
  for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(demo.next(), expected);
  ov::Rng zero(0);
  for (std::uint32_t expected : {0x47c28b93u, 0xb98f6a27u, 0x7d3dcb1eu})
    EXPECT_EQ(zero.next(), expected);
  ov::Rng reseeded(7);
  reseeded.next();
  // The number expected next is the first one of seed 42 with stream 54. Seeding again must
  // therefore forget the draw just made and match that stream without being given it.
  reseeded.seed(42);
  EXPECT_EQ(reseeded.next(), 0xa15c02b7u);
}

TEST_F(RngTest, IntegersCoverTheirRangeAndNothingElse) {
  struct Case {
    int low, high;
  };
  // {6, 1} has its bounds the wrong way round and must act like {1, 6}; {5, 5} has a single value.
  for (Case c : {Case{1, 6}, Case{6, 1}, Case{-3, 3}, Case{5, 5}, Case{0, 2}}) {
    ov::Rng rng(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; i++)
      seen.insert(rng.getInt(c.low, c.high));
    int low = std::min(c.low, c.high), high = std::max(c.low, c.high);
    EXPECT_EQ(*seen.begin(), low) << c.low << ".." << c.high;
    EXPECT_EQ(*seen.rbegin(), high);
    // The smallest value, the largest and the number of distinct ones together prove the range:
    // nothing outside it, nothing missing.
    EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1);
  }
  ov::Rng rng(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 64; i++) {
    // The full range holds 2^32 values, a count that does not fit into 32 bits.
    int v = rng.getInt(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

// Three values of a bound that does not divide 2^32 evenly: rejection keeps them equally likely.
TEST_F(RngTest, BoundedNumbersAreUnbiased) {
  ov::Rng rng(5);
  const std::uint32_t bound = 3;
  int counts[3] = {};
  const int draws = 300000;
  for (int i = 0; i < draws; i++)
    counts[rng.below(bound)]++;
  // Each count should be near 100000 and may be off by 3000. The standard deviation is about 258,
  // so only a real bias gets that far.
  for (int count : counts)
    EXPECT_NEAR(count, draws / 3, draws / 100);
  EXPECT_EQ(rng.below(0), 0u);
  EXPECT_EQ(rng.below(1), 0u);
}

TEST_F(RngTest, FloatsLieInTheUnitInterval) {
  ov::Rng rng(9);
  double sum = 0, low = 1, high = 0;
  const int draws = 100000;
  for (int i = 0; i < draws; i++) {
    double v = rng.getFloat();
    // Fatal, so a broken generator stops at its first bad value instead of reporting up to 100000
    // of them.
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    sum += v;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
  EXPECT_LT(low, 0.001);
  EXPECT_GT(high, 0.999);
}

TEST_F(RngTest, DiceAndChoices) {
  ov::Rng rng(21);
  std::set<int> rolls;
  for (int i = 0; i < 3000; i++)
    rolls.insert(rng.roll(3, 6));
  EXPECT_EQ(*rolls.begin(), 3);
  EXPECT_EQ(*rolls.rbegin(), 18);
  // Totals from 3 to 18 are 16 values. The rarest, 3 and 18, come up once in 216 rolls, about 14
  // times in 3000.
  EXPECT_EQ(rolls.size(), 16u);
  std::set<int> choices;
  for (int i = 0; i < 200; i++)
    choices.insert(rng.choose(4));
  EXPECT_EQ(choices, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RngTest, RefusesImpossibleDiceAndChoices) {
  ov::Rng rng(1);
  ov::Rng::State before = rng.getState();
  struct Case {
    int count, sides;
  };
  // The last case has a legal number of dice, but their total could reach three times INT_MAX,
  // more than an int holds.
  for (Case c : {Case{0, 6}, Case{2, 0}, Case{-1, 6}, Case{ov::Rng::MAX_DICE + 1, 2}, Case{3, INT_MAX}}) {
    EXPECT_EQ(rng.roll(c.count, c.sides), -1);
    EXPECT_TRUE(log.contains("Rng::roll(): Error! Cannot roll " + std::to_string(c.count) + " dice of " +
                             std::to_string(c.sides) + " sides."));
  }
  EXPECT_EQ(rng.choose(0), -1);
  EXPECT_TRUE(log.contains("Rng::choose(): Error! Cannot choose among 0."));
  // An unchanged state shows that the refused calls did not draw any numbers either.
  EXPECT_EQ(rng.getState(), before);
}

TEST_F(RngTest, StateIsKeptAndPutBack) {
  ov::Rng rng(77);
  rng.next();
  ov::Rng::State kept = rng.getState();
  // A braced list is evaluated from left to right, so the three numbers are kept in the order they
  // were drawn.
  std::vector<std::uint32_t> first = {rng.next(), rng.next(), rng.next()};
  ASSERT_EQ(rng.setState(kept), 0);
  EXPECT_EQ((std::vector<std::uint32_t>{rng.next(), rng.next(), rng.next()}), first);
  ov::Rng other(1);
  ASSERT_EQ(other.setState(kept), 0);
  // `other` had a different seed, so the state alone must decide what comes next.
  EXPECT_EQ(other.next(), first[0]);

  // The second number is the increment. PCG needs it odd, or the generator loses its full period.
  ov::Rng::State odd_lost = {1, 2};
  ov::Rng::State current = rng.getState();
  EXPECT_EQ(rng.setState(odd_lost), -1);
  EXPECT_TRUE(log.contains("Rng::setState(): Error! The increment 2 is even."));
  EXPECT_EQ(rng.getState(), current);
}

// A game object keeps its generator beside its own attributes in one attribute text.
TEST_F(RngTest, StateTravelsInAnObjectsAttributeText) {
  ov::Rng rng(42, 54);
  // Two hexadecimal numbers of 16 digits, the state and the increment. Stream 54 gives the
  // increment 2 * 54 + 1 = 109, which is 6d.
  EXPECT_EQ(rng.serialize(), "rng_state:185706b82c2e03f8-000000000000006d,");
  rng.next();
  auto* p_object = new ov::Object;
  // The generator's text sits between two of the object's attributes, so each reader has to find
  // its own and pass over the other's.
  std::string text = p_object->serialize("POSITION,") + rng.serialize() + p_object->serialize("TYPE,");
  std::uint32_t expected = rng.next();

  ov::Rng restored(1);
  EXPECT_EQ(restored.deserialize(text), 0);
  EXPECT_EQ(p_object->deserialize(text), 0);
  EXPECT_EQ(restored.next(), expected);
}

TEST_F(RngTest, RefusesAMalformedState) {
  // Beside each text stands the part the error message must quote. nullptr marks the case that
  // parses but has an even increment: setState() refuses it with its own message, checked after
  // the loop.
  const char* cases[][2] = {
      {"pos-x:1,", ""},
      {"rng_state:12345,", "12345"},
      {"rng_state:12g4-1,", "12g4-1"},
      {"rng_state:1-11111111111111111,", "1-11111111111111111"},
      {"rng_state:1-,", "1-"},
      {"rng_state:1-2,", nullptr},
  };
  for (const auto& c : cases) {
    ov::Rng rng(8);
    ov::Rng::State before = rng.getState();
    EXPECT_EQ(rng.deserialize(c[0]), -1) << c[0];
    EXPECT_EQ(rng.getState(), before);
    if (c[1]) {
      EXPECT_TRUE(log.contains(std::string("Rng::deserialize(): Error! No state in '") + c[1] + "'."));
    }
  }
  EXPECT_TRUE(log.contains("Rng::setState(): Error! The increment 2 is even."));
}

}  // namespace
