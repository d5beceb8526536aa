#ifndef OV_CELL_STYLE_H
#define OV_CELL_STYLE_H

#include <optional>

#include <orvik/display/Rgb.h>

namespace ov {

/// How one cell of a frame that gives its cells colours of their own is drawn.
struct CellStyle {
  /// None: the sprite's colour.
  std::optional<Rgb> foreground;
  /// None: the window's background.
  std::optional<Rgb> background;
  /// Left undrawn, whatever its character.
  bool transparent = false;

  bool operator==(const CellStyle& other) const {
    return foreground == other.foreground && background == other.background &&
           transparent == other.transparent;
  }
};

}  // namespace ov

#endif
