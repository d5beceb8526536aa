// Input: the input manager, which turns the window's keys and mouse into events.

#include <pybind11/pybind11.h>

#include <orvik/input/InputManager.h>

#include "Bind.h"
#include "Bindings.h"

namespace py = pybind11;

namespace ovpy {

void bindInput(py::module_& m) {
  auto input = managerClass<ov::InputManager>(m, "InputManager", m.attr("Manager"));
  Bind<decltype(input)>(input, "InputManager").method("get_input", &ov::InputManager::getInput);
}

}  // namespace ovpy
