// Path finding: waypoint paths, grid cells and the path manager that runs the searches.

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/path/Cell.h>
#include <orvik/path/Path.h>
#include <orvik/path/PathManager.h>

#include "Bind.h"
#include "Bindings.h"

namespace py = pybind11;

namespace ovpy {

// Binds waypoint paths, grid cells and the manager that searches over several frames. `Path` and
// `Cell` are plain values that Python can build and use by themselves, while the manager's methods
// are bound with `Needs::START`. cell_at() and position_of() convert between world positions and
// cells.
void bindPath(py::module_& m) {
  // The waypoints cross as Python lists converted by copy, both ways: appending to the list from
  // get_points() does not lengthen the path. After the last point the index equals the number of
  // points, so a path of 3 is done at index 3.
  py::class_<ov::Path>(m, "Path", "Waypoints to visit in order, and the index of the current one.")
      .def(py::init<>(), "A path of no waypoints, done.")
      .def(py::init<std::vector<ov::Vector>>(), py::arg("points"), "A path through `points`, from the first.")
      .def("get_points", &ov::Path::getPoints, "Every waypoint, visited or not.")
      .def("get_index", &ov::Path::getIndex, "The current waypoint's index; the number of points once done.")
      .def(
          "set_index", [](ov::Path& p, int index) { check(p.setIndex(index), "Path.set_index"); }, py::arg("index"),
          "Makes waypoint `index` the current one; EngineError when there is none of that index.")
      .def("get_current_point", &ov::Path::getCurrentPoint, "The current waypoint, or (0, 0) once done.")
      .def("next", &ov::Path::next, "Moves to the next waypoint, never past the end.")
      .def("is_done", &ov::Path::isDone, "Whether every waypoint has been passed.");
  // Defining equality without a hash makes pybind11 mark the class unhashable, which suits a cell
  // whose x and y can be changed. For a set or a dict key, use the tuple (cell.x, cell.y).
  py::class_<ov::Cell>(m, "Cell", "One cell of the world's grid: column x and row y stand for the position (x, y).")
      .def(py::init([](int x, int y) { return ov::Cell{x, y}; }), py::arg("x") = 0, py::arg("y") = 0,
           "The cell of column `x` and row `y`.")
      .def_readwrite("x", &ov::Cell::x, "The column, the world's x.")
      .def_readwrite("y", &ov::Cell::y, "The row, the world's y.")
      .def(py::self == py::self, py::arg("other"), "Whether column and row are equal.")
      .def(py::self != py::self, py::arg("other"), "Whether column or row differs.");
  // Many positions share one cell, so converting there and back gives the cell's position, not the
  // one started from.
  m.def("cell_at", &ov::cellAt, py::arg("position"), "The cell nearest a world position.");
  m.def("position_of", &ov::positionOf, py::arg("cell"), "The world position a cell stands for.");
  // The base class is looked up in the module, so `Manager` has to be there before this runs.
  auto paths = managerClass<ov::PathManager>(m, "PathManager", m.attr("Manager"),
                                             "Runs the objects' path searches a slice every frame.");
  Bind<decltype(paths)>(paths, "PathManager", Needs::START)
      .method("cycle", &ov::PathManager::cycle, py::arg("budget_ms"),
              "Runs the searches for `budget_ms` milliseconds, or the minimum cycle time if longer.")
      .method("get_min_cycle_time", &ov::PathManager::getMinCycleTime,
              "The least time, in milliseconds, that cycle() gives the searches.");
}

}  // namespace ovpy
