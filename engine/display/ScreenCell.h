#ifndef OV_SCREEN_CELL_H
#define OV_SCREEN_CELL_H

#include <orvik/display/Rgb.h>

namespace ov {

/// One cell of a frame as a front end shows it: a character in a colour on a background.
struct ScreenCell {
  char32_t code_point = U' ';
  Rgb foreground{255, 255, 255};
  Rgb background;

  constexpr bool operator==(const ScreenCell& other) const {
    return code_point == other.code_point && foreground == other.foreground && background == other.background;
  }
  constexpr bool operator!=(const ScreenCell& other) const { return !(*this == other); }
};

}  // namespace ov

#endif
