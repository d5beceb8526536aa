/*
 * Checks how SFML's window key codes become engine key values, and which keys are polled while
 * held. A table of ranges gives the expected value for every code. The window code of each held
 * key is also sent back through the translation, so the two mappings cannot drift apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include <orvik/input/KeyMapping.h>

namespace {

// Both ends are inclusive and the values rise with the codes: in {0, 25, 36}, code 3 gives 36 + 3
// - 0 = 39.
struct KeyRange {
  int first_code;
  int last_code;
  int first_key;
};

// Window key codes and the engine key values they must give; unnamed keys give code + 97.
const KeyRange KEY_RANGES[] = {
    {0, 25, 36},   {26, 26, 71}, {27, 35, 62},  {36, 36, 2},  {37, 37, 20},  {38, 38, 22}, {39, 40, 136},
    {41, 41, 21},  {42, 42, 23}, {43, 47, 140}, {48, 48, 19}, {49, 49, 13},  {50, 50, 12}, {51, 51, 18},
    {52, 52, 14},  {53, 53, 16}, {54, 54, 11},  {55, 55, 15}, {56, 56, 153}, {57, 57, 0},  {58, 58, 1},
    {59, 59, 72},  {60, 60, 3},  {61, 66, 158}, {67, 67, 10}, {68, 68, 9},   {69, 69, 17}, {70, 70, 167},
    {71, 71, 4},   {72, 72, 5},  {73, 73, 6},   {74, 74, 7},  {75, 84, 172}, {85, 96, 24}, {97, 99, 194},
    {100, 100, 8}, {-1, -1, 96},
};

TEST(KeyMapping, EveryWindowKeyGivesItsEngineKey) {
  for (int code = -1; code < sf::Keyboard::KeyCount; code++) {
    const KeyRange* range = nullptr;
    for (const KeyRange& candidate : KEY_RANGES)
      if (candidate.first_code <= code && code <= candidate.last_code)
        range = &candidate;
    // Fails if SFML has a key code that the table does not cover.
    ASSERT_NE(range, nullptr) << "no expectation for window key " << code;
    int expected = range->first_key + code - range->first_code;
    EXPECT_EQ(static_cast<int>(ov::toKeyboardKey(static_cast<sf::Keyboard::Key>(code))), expected)
        << "window key " << code;
  }
}

TEST(KeyMapping, HeldKeysArePolledInOrderThroughTheirWindowKeys) {
  std::vector<int> expected = {6, 7, 4, 5, 0, 1, 3, 2};
  for (int key = 8; key <= 33; key++)
    expected.push_back(key);
  // Values 34 and 35 are left out, as those keys are not polled.
  for (int key = 36; key <= 72; key++)
    expected.push_back(key);

  std::vector<int> polled;
  for (const ov::KeyPair& pair : ov::heldKeys()) {
    polled.push_back(static_cast<int>(pair.key));
    EXPECT_EQ(ov::toKeyboardKey(pair.window_key), pair.key) << "window key " << pair.window_key;
  }
  EXPECT_EQ(polled, expected);
}

}  // namespace
