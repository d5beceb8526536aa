// Engine screens: the start-up splash and the pause object.

#include <pybind11/pybind11.h>

#include <orvik/core/GameManager.h>
#include <orvik/screens/Pause.h>
#include <orvik/screens/Splash.h>

#include "Bindings.h"
#include "Guard.h"
#include "ObjectClass.h"

namespace py = pybind11;

namespace ovpy {

void bindScreens(py::module_& m) {
  m.def("splash", [] {
    Guard::requireStarted("splash");
    Guard::refuseInHandler("splash");
    int result = ov::splash();
    Guard::raisePending();
    return result;
  });
  ObjectClass<ov::Pause, ov::Object> pause(m, "Pause");
  defineInit<ov::Pause, PythonObject<ov::Pause>, ov::KeyboardKey>(pause, "Pause");
  defineOverridable<ov::Pause>(pause);
  ObjectClass<ov::Splash, ov::Object> splash(m, "Splash");
  defineInit<ov::Splash, PythonObject<ov::Splash>>(splash, "Splash");
  defineOverridable<ov::Splash>(splash);
}

}  // namespace ovpy
