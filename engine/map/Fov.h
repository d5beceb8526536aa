#ifndef OV_FOV_H
#define OV_FOV_H

#include <orvik/map/GridMap.h>

namespace ov {

/// How the field of view decides what is seen. SYMMETRIC_SHADOWCAST sees a floor cell only
/// where that cell would see the origin back; SHADOW, recursive shadowcasting, sees a little
/// more round corners and pillars, and is not symmetric.
enum class FovAlgorithm { SYMMETRIC_SHADOWCAST, SHADOW };

/// Fills `seen` with the cells visible from column x, row y of `transparent` (open where light
/// passes), open where seen: the origin always, and cells up to `radius` cells away, measured
/// from centre to centre (0 for no limit). With `light_walls`, the closed cells that bound the
/// view are seen too. `seen` takes the size of `transparent`, and may be `transparent` itself. An origin outside the map or a
/// negative radius leaves `seen` as it was, writes a log line and returns -1; 0 otherwise.
int computeFov(const GridMap& transparent, int x, int y, int radius, bool light_walls, FovAlgorithm algorithm,
               GridMap& seen);

}  // namespace ov

#endif
