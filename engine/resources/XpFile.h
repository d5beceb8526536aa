#ifndef OV_XP_FILE_H
#define OV_XP_FILE_H

#include <cstdint>
#include <string>
#include <vector>

#include <orvik/display/Rgb.h>
#include <orvik/resources/Frame.h>

namespace ov {

/// A picture of REXPaint, the character-art editor: gzip data holding a version, a layer
/// count and the layers, each its width and height and then its cells column by column, each
/// a 32-bit glyph code of code page 437, a foreground and a background. A background of
/// 255,0,255 marks a cell as transparent. Numbers are little-endian.
class XpFile {
 public:
  struct Cell {
    uint32_t glyph = 0;
    Rgb foreground;
    Rgb background = TRANSPARENT;
  };

  struct Layer {
    int width = 0;
    int height = 0;
    /// Column by column: the cell at (x, y) is `cells[x * height + y]`.
    std::vector<Cell> cells;
  };

  static constexpr Rgb TRANSPARENT{255, 0, 255};
  /// REXPaint keeps at most this many layers.
  static const int MAX_LAYERS = 9;
  /// The largest picture read, per side and in cells of a layer.
  static const int MAX_SIDE = 2000;
  static const int MAX_CELLS = 1000000;

  /// Reads gzip data; false, with `error` saying what is wrong, for data that is not gzip,
  /// that ends early, whose sizes do not match the data, or that has more than nine layers.
  bool read(const std::string& gzip_data, std::string& error);

  /// The picture as gzip data.
  std::string write() const;

  /// The layers merged top over bottom: each cell shows the topmost layer whose cell is not
  /// transparent, in its colours, and is transparent where every layer's cell is. False, with
  /// `error`, for a glyph code beyond code page 437.
  bool merge(Frame& frame, std::string& error) const;

  /// `bytes` compressed as gzip data.
  static std::string gzip(const std::string& bytes);

  int32_t version = -1;
  std::vector<Layer> layers;
};

}  // namespace ov

#endif
