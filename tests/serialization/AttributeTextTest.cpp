/*
 * Checks match(), which looks up a key's value in "key:value," text and remembers its last parse,
 * and toString(), which writes numbers and booleans as text.
 */
#include <gtest/gtest.h>

#include <orvik/serialization/AttributeText.h>

namespace {

struct MatchCase {
  const char* text;
  const char* key;
  const char* expected;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, FindsTheFirstValueOfTheKey) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(ov::match(c.text, c.key), c.expected) << "text '" << c.text << "' key '" << c.key << "'";
}

// Blanks, tabs and line ends are dropped, even inside a value; the first of two equal keys wins; a
// value ends at a second colon; keys are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Cases, MatchTest,
                         ::testing::Values(MatchCase{"a:1,b:2,", "b", "2"}, MatchCase{"a:1,a:2,", "a", "1"},
                                           MatchCase{"type: Hero Knight ,", "type", "HeroKnight"},
                                           MatchCase{"x:1:2,", "x", "1"}, MatchCase{"lonely,", "lonely", ""},
                                           MatchCase{":v,", "v", ""}, MatchCase{"a:1,:,b:2,", "b", ""},
                                           MatchCase{"a:1,:,b:2,", "a", "1"}, MatchCase{"A:1,", "a", ""},
                                           MatchCase{"a:1,,,b:2", "b", "2"},
                                           MatchCase{"a\t:\n1\r,", "a", "1"},
                                           MatchCase{"pos-x:12,pos-y:3.5,", "pos-y", "3.5"}));

// The calls build on one another: a non-empty text is parsed and stored, even when its key finds
// nothing, and the calls with an empty text read that store, so they cannot be reordered.
TEST(MatchTest, EmptyTextLooksUpTheStoredParse) {
  EXPECT_EQ(ov::match("", "a"), "") << "nothing parsed yet";
  EXPECT_EQ(ov::match("a:1,b:2,", ""), "");
  EXPECT_EQ(ov::match("", "a"), "1");
  EXPECT_EQ(ov::match("", "b"), "2");
  EXPECT_EQ(ov::match("c:3,", "c"), "3");
  EXPECT_EQ(ov::match("", "a"), "") << "a new parse replaces the old";
}

TEST(ToStringTest, NumbersAndBooleans) {
  EXPECT_EQ(ov::toString(-42), "-42");
  EXPECT_EQ(ov::toString(0), "0");
  EXPECT_EQ(ov::toString(0.5f), "0.5");
  EXPECT_EQ(ov::toString(2.0f), "2");
  EXPECT_EQ(ov::toString(-3.0f), "-3");
  EXPECT_EQ(ov::toString(0.1f), "0.1");
  // Floats keep six significant digits, so 1000000 and 1000001 both become 1e+06 and a value that
  // needs more digits does not survive a round trip.
  EXPECT_EQ(ov::toString(0.33333334f), "0.333333");
  EXPECT_EQ(ov::toString(1000000.0f), "1e+06");
  EXPECT_EQ(ov::toString(1000001.0f), "1e+06");
  EXPECT_EQ(ov::toString(0.0000001f), "1e-07");
  EXPECT_EQ(ov::toString(true), "true");
  EXPECT_EQ(ov::toString(false), "false");
}

}  // namespace
