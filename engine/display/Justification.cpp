/*
 * Turns a string's anchor into its first cell: 5 cells centred on 10 start at 8.
 */
#include <orvik/display/Justification.h>

namespace ov {

float justifiedStart(float x, int width, Justification just) {
  if (just == JUSTIFY_CENTER)
    return x - static_cast<float>(width / 2);
  if (just == JUSTIFY_RIGHT)
    return x - static_cast<float>(width);
  return x;
}

}  // namespace ov
