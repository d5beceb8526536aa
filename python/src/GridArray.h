#ifndef OVPY_GRID_ARRAY_H
#define OVPY_GRID_ARRAY_H

#include <pybind11/numpy.h>

#include <orvik/map/GridMap.h>

namespace ovpy {

/// A NumPy array of booleans of shape (height, width), indexed [y, x], as the engine's grid:
/// TypeError naming the call `what` for another type of item, ValueError for another
/// number of dimensions. The bytes are copied at once, row after row, not cell by cell.
ov::GridMap gridFromArray(const pybind11::array& array, const char* what);

/// The grid as a NumPy array of booleans of shape (height, width) that owns it: a view of its
/// bytes, not a copy.
pybind11::array_t<bool> arrayFromGrid(ov::GridMap grid);

}  // namespace ovpy

#endif
