#ifndef OV_FRAME_H
#define OV_FRAME_H

#include <string>
#include <vector>

#include <orvik/display/Color.h>
#include <orvik/resources/CellStyle.h>
#include <orvik/world/Vector.h>

namespace ov {

/// One picture of a sprite: a rectangle of characters, one code point per cell, stored row by
/// row, row 0 first. A frame may give each cell colours of its own; one without them draws
/// every cell in the sprite's colour on the window's background.
class Frame {
 public:
  /// The empty frame: width 0, height 0, no characters.
  Frame() = default;

  /// A frame of `new_width` by `new_height` characters, `frame_str` holding the rows one
  /// after another in UTF-8 (each malformed sequence one U+FFFD); the length is not checked.
  Frame(int new_width, int new_height, std::string frame_str);

  /// A frame of the given code points and, unless `new_styles` is empty, one style per cell.
  Frame(int new_width, int new_height, std::u32string new_cells, std::vector<CellStyle> new_styles = {});

  /// The size in characters.
  ///@{
  int getWidth() const;
  int getHeight() const;
  ///@}

  /// The rows joined, row 0 first, in UTF-8.
  std::string getString() const;

  /// The code points, row by row.
  const std::u32string& getCells() const;

  /// One style per cell, row by row; empty when the cells have no colours of their own.
  const std::vector<CellStyle>& getStyles() const;

  /// Draws the frame centred on a world position, one character per cell, skipping every
  /// cell that holds `transparency` (0: none) or whose style is transparent. 0, or -1 at the
  /// first character the display refuses, leaving the rest undrawn.
  int draw(Vector position, Color color, char32_t transparency) const;

 private:
  int width = 0;
  int height = 0;
  std::u32string cells;
  std::vector<CellStyle> styles;
};

}  // namespace ov

#endif
