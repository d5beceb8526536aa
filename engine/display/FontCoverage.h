#ifndef OV_FONT_COVERAGE_H
#define OV_FONT_COVERAGE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ov {

/// Which characters a font has glyphs for, read from the font file's own character map.
class FontCoverage {
 public:
  FontCoverage();
  ~FontCoverage();
  FontCoverage(const FontCoverage&) = delete;
  FontCoverage& operator=(const FontCoverage&) = delete;

  /// Reads the character map of a font file; false when it cannot be read, and then nothing
  /// is covered.
  bool open(const std::string& font_file);

  /// Whether the font has a glyph of its own for the code point.
  bool covers(char32_t code_point) const;

  /// Every covered code point, as runs of consecutive ones (first, last), in order.
  std::vector<std::pair<char32_t, char32_t>> ranges() const;

 private:
  struct LibraryDeleter {
    void operator()(FT_LibraryRec_* library) const;
  };
  struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const;
  };

  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
};

}  // namespace ov

#endif
