// The platform layer: the engine's clock, which tests replace with a virtual one.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/platform/Platform.h>
#include <orvik/platform/VirtualTimeSource.h>

#include "Bindings.h"
#include "Checked.h"
#include "PythonTimeSource.h"

namespace py = pybind11;

namespace ovpy {

// Gives Python the engine's clock and a virtual one to put in its place. set_time_source() does
// not replace the engine's own source: that stays the `PythonTimeSource` installed at import,
// which is told where to read from. The module attribute `_time_source` holds the Python object
// meanwhile.
void bindPlatform(py::module_& m) {
  // The name matters: refuseValuesNotMade() looks up `platform` on the module to reach these
  // classes, so this must run before it.
  py::module_ platform = m.def_submodule("platform", "The engine's clock and sleeps, replaceable by virtual time.");
  // pybind11 needs a base class registered before those derived from it. It has no constructor
  // here, so Python cannot make one directly.
  py::class_<ov::TimeSource>(platform, "TimeSource", "Where the engine reads its clock and sleeps.");
  py::class_<ov::VirtualTimeSource, ov::TimeSource>(
      platform, "VirtualTimeSource", "Time for tests: the clock stands still until a sleep or advance() moves it on.")
      .def(py::init<>(), "A clock at 0.")
      .def("now_microseconds", &ov::VirtualTimeSource::nowMicroseconds, "The clock, in microseconds.")
      .def("sleep_microseconds", &ov::VirtualTimeSource::sleepMicroseconds, py::arg("microseconds"),
           "Moves the clock on at once, and records the sleep.")
      .def("advance", &ov::VirtualTimeSource::advance, py::arg("microseconds"),
           "Moves the clock on without counting as a sleep.")
      .def("set_oversleep", &ov::VirtualTimeSource::setOversleep, py::arg("microseconds"),
           "Makes every following sleep last this much longer than asked.")
      .def("get_sleeps", &ov::VirtualTimeSource::getSleeps, "The sleeps asked for so far, in microseconds, in order.")
      .def("get_total_sleep", &ov::VirtualTimeSource::getTotalSleep, "The sum of the sleeps asked for.")
      .def("clear_sleeps", &ov::VirtualTimeSource::clearSleeps, "Forgets the sleeps recorded so far.");
  // The source installed is kept alive here for as long as it is installed.
  platform.def(
      "set_time_source",
      [platform](std::optional<ov::TimeSource*> source) mutable {
        Guard::checkThread("platform.set_time_source");
        // Goes before the attribute is replaced. Dropping the old reference may destroy the old
        // source, and by then nothing must read from it.
        PythonTimeSource::get().setSource(source.value_or(nullptr));
        // The object came from Python, so the cast finds its existing wrapper, and storing that
        // adds the reference that keeps it alive.
        platform.attr("_time_source") = source ? py::cast(*source, py::return_value_policy::reference) : py::none();
      },
      py::arg("source"), "Makes `source` the engine's clock; None restores the system's.");
  // Sets the attribute at import, so it can be read before any source is installed.
  platform.attr("_time_source") = py::none();
  platform.def("now_microseconds", &ov::platform::nowMicroseconds, "The engine's clock, in microseconds.");
  platform.def("sleep_milliseconds", onEngineThread(&ov::platform::sleepMilliseconds, "platform.sleep_milliseconds"), py::arg("milliseconds"),
               "Sleeps about that long on the engine's clock.");
}

}  // namespace ovpy
