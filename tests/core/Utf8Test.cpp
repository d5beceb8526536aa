/*
 * Checks decoding, measuring, validating and encoding of UTF-8 text. A table of byte sequences is
 * decoded to code points, and the measured length has to agree with the decoded size each time.
 * Malformed input never makes decoding fail: it turns into replacement characters, whose number is
 * part of the contract.
 */
#include <gtest/gtest.h>

#include <string>

#include <orvik/core/Utf8.h>

namespace {

using namespace std::string_literals;

const char32_t BAD = ov::REPLACEMENT_CHARACTER;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string decoded;
};

// Each malformed sequence, the longest start of a well-formed one, is one U+FFFD; a byte that
// can start nothing is one by itself.
TEST(Utf8Test, DecodesEveryEdgeCaseAsItsTable) {
  // Some literals are split because a \x escape swallows all hex digits after it, so "\x94a" would
  // be read as one number. The text with NUL passes its length, as a plain literal would end at
  // the NUL.
  const DecodeCase cases[] = {
      {"empty", "", U""},
      {"ascii with NUL and DEL", std::string("a\0\x7F", 3), U"a\0\x7F"s},
      {"two bytes, lowest", "\xC2\x80", U"\x80"},
      {"three bytes, box drawing", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", U"┌─┐"},
      {"four bytes, highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"byte order mark is a character", "\xEF\xBB\xBF", U"\uFEFF"},
      {"lone continuation bytes", "\x80\xBF", {BAD, BAD}},
      {"C0 and C1 lead overlong forms", "\xC0\xAF\xC1\xBF", {BAD, BAD, BAD, BAD}},
      {"overlong three bytes", "\xE0\x80\xAF", {BAD, BAD, BAD}},
      {"overlong four bytes", "\xF0\x80\x80\xAF", {BAD, BAD, BAD, BAD}},
      {"surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
      {"F5 to FF lead nothing", "\xF5\xFE\xFF", {BAD, BAD, BAD}},
      {"cut short at the end", "a\xE2\x94", {U'a', BAD}},
      {"cut short by ASCII",
       "\xE2\x94"
       "a",
       {BAD, U'a'}},
      {"four-byte start cut twice",
       "\xF0\x9F\x98"
       "\xF0\x9F"
       "x",
       {BAD, BAD, U'x'}},
      {"cut short by a new lead", "\xE2\xE2\x94\x80", {BAD, U'─'}},
      {"two bytes cut at the end", "\xC3", {BAD}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(ov::decodeUtf8(c.bytes), c.decoded) << c.name;
    EXPECT_EQ(ov::utf8Length(c.bytes), c.decoded.size()) << c.name;
  }
}

TEST(Utf8Test, NeverReadsPastTheEndOfAView) {
  const std::string bytes = "\xE2\x94\x8C";
  for (std::size_t cut = 1; cut < bytes.size(); cut++) {
    // The rest of the character lies in memory right behind the view, so a decoder reading too far
    // would find a valid sequence. It must report 1 and then 2 malformed bytes.
    std::string_view view(bytes.data(), cut);
    ov::Utf8Step step = ov::decodeUtf8(view, 0);
    EXPECT_FALSE(step.valid);
    EXPECT_EQ(step.length, cut);
  }
}

TEST(Utf8Test, FindsTheFirstMalformedSequenceByByteAndCharacter) {
  std::size_t byte = 0;
  std::size_t before = 0;
  EXPECT_FALSE(ov::findMalformedUtf8("┌─┐ plain", byte, before));
  ASSERT_TRUE(ov::findMalformedUtf8("┌─\xE9x", byte, before));
  // The two box characters take three bytes each, so the stray byte is at offset 6 with 2
  // characters before it.
  EXPECT_EQ(byte, 6u);
  EXPECT_EQ(before, 2u);
}

TEST(Utf8Test, EncodesScalarValuesAndReplacesTheRest) {
  EXPECT_EQ(ov::encodeUtf8(U"A\u00E9\u2500\U0001F600"), "A\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80");
  // A surrogate and a value beyond U+10FFFF cannot be written as escapes in a literal, hence the
  // list of numbers.
  EXPECT_EQ(ov::encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // These values lie on both sides of each change in encoded length, 0x7F and 0x80 for one and two
  // bytes, and end at the highest code point.
  for (char32_t code_point : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu})
    EXPECT_EQ(ov::decodeUtf8(ov::encodeUtf8(std::u32string(1, code_point))), std::u32string(1, code_point));
}

}  // namespace
