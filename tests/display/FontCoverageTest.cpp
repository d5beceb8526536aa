/*
 * Opens the font at OV_FONT_PATH and a file that is no font with ov::FontCoverage, then asks which
 * code points each one covers.
 */
#include <gtest/gtest.h>

#include <orvik/display/FontCoverage.h>
#include <orvik/resources/CodePage437.h>

namespace {

// Both ends are included. It stops at the first gap, so a failure names the block but not the
// character.
bool coversAll(const ov::FontCoverage& coverage, char32_t first, char32_t last) {
  for (char32_t code_point = first; code_point <= last; code_point++)
    if (!coverage.covers(code_point))
      return false;
  return true;
}

// What the documentation promises of the shipped font, and every character a REXPaint
// picture can hold, so that no such picture ever shows a replacement glyph.
TEST(FontCoverageTest, TheShippedFontHasTheCharactersCharacterArtNeeds) {
  ov::FontCoverage coverage;
  ASSERT_TRUE(coverage.open(OV_FONT_PATH));
  EXPECT_TRUE(coversAll(coverage, 0x20, 0x7E)) << "ASCII";
  EXPECT_TRUE(coversAll(coverage, 0xA0, 0x17F)) << "Latin-1 and Latin Extended-A";
  // The capitals are checked in two parts because Unicode leaves 0x3A2 unassigned.
  EXPECT_TRUE(coversAll(coverage, 0x391, 0x3A1) && coversAll(coverage, 0x3A3, 0x3A9) &&
              coversAll(coverage, 0x3B1, 0x3C9))
      << "Greek letters";
  EXPECT_TRUE(coversAll(coverage, 0x400, 0x45F)) << "Cyrillic";
  EXPECT_TRUE(coversAll(coverage, 0x2190, 0x21FF)) << "arrows";
  EXPECT_TRUE(coversAll(coverage, 0x2500, 0x259F)) << "box drawing, blocks and shades";
  EXPECT_TRUE(coversAll(coverage, 0x25A0, 0x25FF)) << "geometric shapes";
  EXPECT_TRUE(coverage.covers(0xFFFD));
  for (unsigned code = 1; code < 256; code++)
    EXPECT_TRUE(coverage.covers(ov::codePage437ToUnicode(code))) << "code page 437, " << code;
  // A Chinese character and a Braille pattern lie outside the font. Without them, a covers() that
  // said yes to everything would pass.
  EXPECT_FALSE(coverage.covers(0x4E2D));
  EXPECT_FALSE(coverage.covers(0x2800));
}

TEST(FontCoverageTest, AFileThatIsNoFontCoversNothing) {
  ov::FontCoverage coverage;
  // A failed open() has to leave the object usable: no ranges, and covers() answers false.
  EXPECT_FALSE(coverage.open(OV_SOURCE_DIR "/README.md"));
  EXPECT_FALSE(coverage.covers('A'));
  EXPECT_TRUE(coverage.ranges().empty());
}

}  // namespace
