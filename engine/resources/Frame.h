#ifndef OV_FRAME_H
#define OV_FRAME_H

#include <string>

#include <orvik/display/Color.h>
#include <orvik/world/Vector.h>

namespace ov {

/// One picture of a sprite: a rectangle of characters stored row by row, row 0 first.
class Frame {
 public:
  /// The empty frame: width 0, height 0, no characters.
  Frame() = default;

  /// A frame of `new_width` by `new_height` characters, `frame_str` holding the rows one
  /// after another; the length is not checked.
  Frame(int new_width, int new_height, std::string frame_str);

  /// The size in characters.
  ///@{
  int getWidth() const;
  int getHeight() const;
  ///@}

  /// The rows joined, row 0 first.
  std::string getString() const;

  /// Draws the frame centred on a world position, one character per cell, skipping every
  /// cell that holds `transparency` (0: none). 0, or -1 at the first character the display
  /// refuses, leaving the rest undrawn.
  int draw(Vector position, Color color, char transparency) const;

 private:
  int width = 0;
  int height = 0;
  std::string chars;
};

}  // namespace ov

#endif
