#ifndef OV_MAP_TOOLS_H
#define OV_MAP_TOOLS_H

#include <orvik/map/GridMap.h>

namespace ov {

/// The sizes a map generator accepts, along each side.
constexpr int MIN_MAP_SIDE = 3;
constexpr int MAX_MAP_SIDE = 2000;

/// Whether `width` x `height` is a size a generator accepts; if not, logs
/// "`owner`: Error! Size WxH is out of range (3 to 2000 cells a side)."
bool checkMapSize(const char* owner, int width, int height);

/// Closes every open cell outside the largest region of open cells joined by steps to the
/// four neighbours (the moves the path search can make past any corner); the first region
/// in row order wins a tie. Returns the number of open cells left.
int keepLargestRegion(GridMap& map);

}  // namespace ov

#endif
