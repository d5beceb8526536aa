/*
 * Moves boolean maps between NumPy and the engine's grid as one block of bytes. Inwards the array
 * is checked, made contiguous and copied; outwards the grid moves to the heap and the array only
 * views it.
 */
#include "GridArray.h"

#include <cstring>
#include <string>

namespace py = pybind11;

namespace ovpy {

ov::GridMap gridFromArray(const py::array& array, const char* what) {
  if (array.dtype().kind() != 'b')
    throw py::type_error(std::string(what) + ": the map must hold booleans, not " +
                         py::str(array.dtype()).cast<std::string>());
  if (array.ndim() != 2)
    throw py::value_error(std::string(what) + ": the map must have two dimensions (height, width), not " +
                          std::to_string(array.ndim()));
  // Gives a contiguous, row-ordered array, converting a sliced or transposed one, so that a single
  // memcpy can take it.
  auto rows = py::array_t<bool, py::array::c_style | py::array::forcecast>::ensure(array);
  // The grid takes its width first: an array of shape (3, 5) makes a grid 5 wide and 3 high.
  ov::GridMap grid(static_cast<int>(rows.shape(1)), static_cast<int>(rows.shape(0)));
  if (rows.size() > 0)  // an empty map has no bytes to copy, and may have no buffer at all
    std::memcpy(grid.data(), rows.data(), static_cast<size_t>(rows.size()));
  return grid;
}

py::array_t<bool> arrayFromGrid(ov::GridMap grid) {
  auto* p_owned = new ov::GridMap(std::move(grid));
  // The capsule becomes the array's base, so the grid is deleted when the last array viewing it
  // goes.
  py::capsule owner(p_owned, [](void* p) { delete static_cast<ov::GridMap*>(p); });
  py::ssize_t width = p_owned->getWidth();
  // The strides are in bytes: with a width of 5, cell [2, 1] is byte 2 * 5 + 1 = 11.
  return py::array_t<bool>({static_cast<py::ssize_t>(p_owned->getHeight()), width}, {width, py::ssize_t{1}},
                           reinterpret_cast<const bool*>(p_owned->data()), owner);
}

}  // namespace ovpy
