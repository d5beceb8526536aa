// The grid toolkit: the field of view over NumPy arrays of booleans.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <utility>

#include <orvik/map/Fov.h>

#include "Bindings.h"
#include "GridArray.h"

namespace py = pybind11;

namespace ovpy {

namespace {

// Gives Python the field of view: an array of booleans becomes a grid, the engine marks the seen
// cells in a second grid, and that grid goes back as an array. The origin is (x, y) while the
// array is indexed [y, x], so origin (3, 1) is the cell `transparent[1, 3]`. Nothing is kept
// between calls. `bindMap` registers the function together with the enum that picks its algorithm.
py::array_t<bool> computeFov(const py::array& transparent, std::pair<int, int> origin, int radius, bool light_walls,
                     ov::FovAlgorithm algorithm) {
  const char* what = "compute_fov";
  ov::GridMap map = gridFromArray(transparent, what);
  auto [x, y] = origin;
  ov::GridMap seen;
  // The result says only that the call failed, so the message works out the cause from the
  // arguments. The origin is tested first: with both the origin outside and the radius negative,
  // only the origin is reported.
  if (ov::computeFov(map, x, y, radius, light_walls, algorithm, seen) != 0)
    throw py::value_error(std::string(what) + ": " +
                          (map.contains(x, y) ? "radius " + std::to_string(radius) + " is negative"
                                              : "origin (" + std::to_string(x) + ", " + std::to_string(y) +
                                                    ") lies outside the map of " + std::to_string(map.getWidth()) +
                                                    " x " + std::to_string(map.getHeight()) + " cells"));
  return arrayFromGrid(std::move(seen));
}

}  // namespace

void bindMap(py::module_& m) {
  // Must come before compute_fov() is defined: pybind11 converts a default argument at definition,
  // and the default algorithm needs its enum registered by then.
  py::enum_<ov::FovAlgorithm>(m, "FovAlgorithm", "How compute_fov() decides what is seen.")
      .value("SYMMETRIC_SHADOWCAST", ov::FovAlgorithm::SYMMETRIC_SHADOWCAST,
             "A floor cell is seen only where it would see the origin back.")
      .value("SHADOW", ov::FovAlgorithm::SHADOW, "Recursive shadowcasting, not symmetric.");
  m.attr("FOV_SYMMETRIC_SHADOWCAST") = ov::FovAlgorithm::SYMMETRIC_SHADOWCAST;
  m.attr("FOV_SHADOW") = ov::FovAlgorithm::SHADOW;
  m.def("compute_fov", &computeFov, py::arg("transparent"), py::arg("origin"), py::arg("radius") = 0,
        py::arg("light_walls") = true, py::arg("algorithm") = ov::FovAlgorithm::SYMMETRIC_SHADOWCAST,
        "The cells seen from `origin` (x, y) of `transparent`, a NumPy array of booleans of shape (height, width) "
        "indexed [y, x], True where light passes; as such an array, True where seen. `radius` 0 sees without "
        "limit; `light_walls` sees the closed cells that bound the view. ValueError for an origin outside the map "
        "or a negative radius, TypeError for a map that is not an array of booleans.");
}

}  // namespace ovpy
