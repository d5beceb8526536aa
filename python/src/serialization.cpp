// Serialization: the attribute text that objects, view objects and buttons write and read.

#include <pybind11/pybind11.h>

#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

#include "Bindings.h"
#include "Checked.h"

namespace py = pybind11;

namespace ovpy {

void bindSerialization(py::module_& m) {
  m.def("match", onEngineThread(&ov::match, "match"), py::arg("text"), py::arg("key"));
  m.def("to_string", static_cast<std::string (*)(bool)>(&ov::toString));
  m.def("to_string", static_cast<std::string (*)(int)>(&ov::toString));
  m.def("to_string", static_cast<std::string (*)(float)>(&ov::toString));
  m.def("to_string", static_cast<std::string (*)(ov::Path)>(&ov::toString));
  m.def("is_selected", &ov::isSelected, py::arg("request"), py::arg("token"), py::arg("modified"));
  m.def("attribute_pair", &ov::attributePair);
  m.def("read_int", &ov::readInt);
  m.def("read_float", &ov::readFloat);
  m.def("read_bool", &ov::readBool);
}

}  // namespace ovpy
