// Serialization: the attribute text that objects, view objects and buttons write and read.

#include <pybind11/pybind11.h>

#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

#include "Bindings.h"
#include "Checked.h"

namespace py = pybind11;

namespace ovpy {

// Exposes the engine's attribute text to Python in both directions: to_string and attribute_pair
// write it, match and the read functions take it apart. For example, attribute_pair("hp", "5")
// gives "hp:5,", match finds "5" in it under hp, and read_int turns that into 5. match goes
// through onEngineThread and depends on earlier calls when its text is empty.
void bindSerialization(py::module_& m) {
  m.def("match", onEngineThread(&ov::match, "match"), py::arg("text"), py::arg("key"),
        "The value of `key` in the attribute text, or \"\"; an empty `text` looks in the last one parsed.");
  // The bool overload must stay ahead of the int one: pybind11 tries overloads in order and a
  // Python bool is also an int, so to_string(True) would otherwise give "1".
  m.def("to_string", static_cast<std::string (*)(bool)>(&ov::toString), py::arg("value"), "\"true\" or \"false\".");
  m.def("to_string", static_cast<std::string (*)(int)>(&ov::toString), py::arg("value"), "Decimal text.");
  m.def("to_string", static_cast<std::string (*)(float)>(&ov::toString), py::arg("value"),
        "Six significant digits, as printf's %g writes them.");
  m.def("to_string", static_cast<std::string (*)(ov::Path)>(&ov::toString), py::arg("path"),
        "Every waypoint as x;y| in a row, as attribute text keeps a path.");
  m.def("is_selected", &ov::isSelected, py::arg("request"), py::arg("token"), py::arg("modified"),
        "Whether a serialize request asks for the attribute of `token`.");
  m.def("attribute_pair", &ov::attributePair, py::arg("key"), py::arg("value"), "The attribute text \"key:value,\".");
  m.def("read_int", &ov::readInt, py::arg("value"), "The int the text starts with, as atoi reads it; 0 without digits.");
  m.def("read_float", &ov::readFloat, py::arg("value"), "The float the text starts with; 0 without one.");
  m.def("read_bool", &ov::readBool, py::arg("value"), "True only for the exact text \"true\".");
}

}  // namespace ovpy
