// Lists the characters a font has glyphs for, read from its own character map: per Unicode
// block named below, how many of the block's code points it covers, then every run of
// covered code points.
//   ov-font-coverage FONT.ttf

#include <cstdio>

#include <orvik/display/FontCoverage.h>

namespace {

// Opens one font in a single FontCoverage object and queries it twice: covers() for each code
// point of the table's blocks, then ranges() for the runs, which the table does not limit. The
// report goes to standard output as a Markdown table and a line of hexadecimal runs.
struct Block {
  char32_t first;
  // Inclusive, so a block holds last - first + 1 code points: 0x0020 to 0x007E is 95.
  char32_t last;
  const char* name;
};

// Rows print in this order; a new entry needs no other change.
const Block BLOCKS[] = {
    {0x0020, 0x007E, "ASCII (printable)"},
    {0x00A0, 0x00FF, "Latin-1 Supplement"},
    {0x0100, 0x017F, "Latin Extended-A"},
    {0x0180, 0x024F, "Latin Extended-B"},
    {0x0370, 0x03FF, "Greek and Coptic"},
    {0x0400, 0x04FF, "Cyrillic"},
    {0x2000, 0x206F, "General Punctuation"},
    {0x20A0, 0x20CF, "Currency Symbols"},
    {0x2190, 0x21FF, "Arrows"},
    {0x2200, 0x22FF, "Mathematical Operators"},
    {0x2300, 0x23FF, "Miscellaneous Technical"},
    {0x2500, 0x257F, "Box Drawing"},
    {0x2580, 0x259F, "Block Elements (blocks and shades)"},
    {0x25A0, 0x25FF, "Geometric Shapes"},
    {0x2600, 0x26FF, "Miscellaneous Symbols"},
    {0x2800, 0x28FF, "Braille Patterns"},
    {0x3040, 0x309F, "Hiragana"},
    {0x4E00, 0x9FFF, "CJK Unified Ideographs"},
    {0xFFFD, 0xFFFD, "Replacement Character"},
};

}  // namespace

int main(int argc, char* argv[]) {
  ov::FontCoverage coverage;
  // The count is tested first, so argv[1] is opened only when exactly one argument was given. A
  // failed open ends in the same usage message.
  if (argc != 2 || !coverage.open(argv[1])) {
    std::fprintf(stderr, "usage: ov-font-coverage FONT.ttf (a font whose characters can be read)\n");
    return 1;
  }
  std::printf("| Block | Range | Covered |\n|---|---|---|\n");
  for (const Block& block : BLOCKS) {
    unsigned covered = 0;
    // Ends only because each last is below the largest char32_t value.
    for (char32_t code_point = block.first; code_point <= block.last; code_point++)
      covered += coverage.covers(code_point);
    std::printf("| %s | U+%04X-U+%04X | %u of %u |\n", block.name, static_cast<unsigned>(block.first),
                static_cast<unsigned>(block.last), covered,
                static_cast<unsigned>(block.last - block.first + 1));
  }
  std::printf("\nRuns:");
  // A run of one code point picks the format with a single conversion; printf ignores the surplus
  // argument.
  for (auto [first, last] : coverage.ranges())
    std::printf(first == last ? " %04X" : " %04X-%04X", static_cast<unsigned>(first),
                static_cast<unsigned>(last));
  std::printf("\n");
  return 0;
}
