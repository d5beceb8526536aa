// Input: the input manager, which turns the window's keys and mouse into events.

#include <pybind11/pybind11.h>

#include <orvik/input/InputManager.h>

#include "Bind.h"
#include "Bindings.h"

namespace py = pybind11;

namespace ovpy {

void bindInput(py::module_& m) {
  auto input = managerClass<ov::InputManager>(m, "InputManager", m.attr("Manager"),
                                               "Turns the window's keys and mouse into keyboard and mouse events.");
  Bind<decltype(input)>(input, "InputManager", Needs::START)
      .method("get_input", &ov::InputManager::getInput,
              "Sends an event for every key and mouse action in the window since the last call.");
}

}  // namespace ovpy
