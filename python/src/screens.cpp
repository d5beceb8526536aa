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

// Gives Python the blocking splash screen and the classes Pause and Splash, each built in the same
// three steps: declare the class with ov::Object as its base, define its constructor, then open
// its methods to overriding. pybind11 needs ov::Object registered before this runs.
void bindScreens(py::module_& m) {
  m.def(
      "splash",
      [] {
        Guard::requireStarted("splash");
        Guard::refuseInHandler("splash");
        int result = ov::splash();
        // The result waits in a local so that an error left pending by a Python handler during the
        // splash's loop leaves the call here, in place of a normal return.
        Guard::raisePending();
        return result;
      },
      "Shows the engine's splash in a game loop of its own, until it ends or a key is pressed.");
  ObjectClass<ov::Pause, ov::Object> pause(m, "Pause",
                                           "An invisible object that freezes the game on its key until the next press.");
  defineInit<ov::Pause, PythonObject<ov::Pause>, ov::KeyboardKey>(pause, "Pause", py::arg("key"),
                                                                  "Makes the pause object, pausing on `key`.");
  defineOverridable<ov::Pause>(pause);
  ObjectClass<ov::Splash, ov::Object> splash(m, "Splash", "The engine's name in large letters, sliding across the view.");
  defineInit<ov::Splash, PythonObject<ov::Splash>>(splash, "Splash", "Makes the splash, just right of the view.");
  defineOverridable<ov::Splash>(splash);
}

}  // namespace ovpy
