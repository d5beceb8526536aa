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

void bindPath(py::module_& m) {
  py::class_<ov::Path>(m, "Path")
      .def(py::init<>())
      .def(py::init<std::vector<ov::Vector>>(), py::arg("points"))
      .def("get_points", &ov::Path::getPoints)
      .def("get_index", &ov::Path::getIndex)
      .def("set_index", [](ov::Path& p, int index) { check(p.setIndex(index), "Path.set_index"); })
      .def("get_current_point", &ov::Path::getCurrentPoint)
      .def("next", &ov::Path::next)
      .def("is_done", &ov::Path::isDone);
  py::class_<ov::Cell>(m, "Cell")
      .def(py::init([](int x, int y) { return ov::Cell{x, y}; }), py::arg("x") = 0, py::arg("y") = 0)
      .def_readwrite("x", &ov::Cell::x)
      .def_readwrite("y", &ov::Cell::y)
      .def(py::self == py::self)
      .def(py::self != py::self);
  m.def("cell_at", &ov::cellAt);
  m.def("position_of", &ov::positionOf);
  auto paths = managerClass<ov::PathManager>(m, "PathManager", m.attr("Manager"));
  Bind<decltype(paths)>(paths, "PathManager")
      .method("cycle", &ov::PathManager::cycle)
      .method("get_min_cycle_time", &ov::PathManager::getMinCycleTime);
}

}  // namespace ovpy
