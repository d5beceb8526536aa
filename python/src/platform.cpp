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

void bindPlatform(py::module_& m) {
  py::module_ platform = m.def_submodule("platform", "The engine's clock and sleeps, replaceable by virtual time.");
  py::class_<ov::TimeSource>(platform, "TimeSource");
  py::class_<ov::VirtualTimeSource, ov::TimeSource>(platform, "VirtualTimeSource")
      .def(py::init<>())
      .def("now_microseconds", &ov::VirtualTimeSource::nowMicroseconds)
      .def("sleep_microseconds", &ov::VirtualTimeSource::sleepMicroseconds)
      .def("advance", &ov::VirtualTimeSource::advance)
      .def("set_oversleep", &ov::VirtualTimeSource::setOversleep)
      .def("get_sleeps", &ov::VirtualTimeSource::getSleeps)
      .def("get_total_sleep", &ov::VirtualTimeSource::getTotalSleep)
      .def("clear_sleeps", &ov::VirtualTimeSource::clearSleeps);
  // The source installed is kept alive here for as long as it is installed.
  platform.def("set_time_source", [platform](py::object source) mutable {
    Guard::checkThread("platform.set_time_source");
    PythonTimeSource::get().setSource(source.is_none() ? nullptr : source.cast<ov::TimeSource*>());
    platform.attr("_time_source") = source;
  }, py::arg("source"));
  platform.attr("_time_source") = py::none();
  platform.def("now_microseconds", &ov::platform::nowMicroseconds);
  platform.def("sleep_milliseconds", onEngineThread(&ov::platform::sleepMilliseconds, "platform.sleep_milliseconds"));
}

}  // namespace ovpy
