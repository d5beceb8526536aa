#ifndef OV_JUSTIFICATION_H
#define OV_JUSTIFICATION_H

#include <cstdint>

namespace ov {

/// Where a drawn string stands relative to its position: starting there, centred on it
/// (the middle character of an odd length on it), or ending just before it.
enum Justification : int32_t {
  JUSTIFY_LEFT = 0,
  JUSTIFY_CENTER,
  JUSTIFY_RIGHT,
};

/// The x of the first cell of a string `width` cells wide drawn from `x` with `just`: x itself,
/// x - width / 2 in whole cells, or x - width.
float justifiedStart(float x, int width, Justification just);

}  // namespace ov

#endif
