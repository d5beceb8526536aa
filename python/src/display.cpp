// The display: the window's character grid and colours, shapes, view objects and buttons.

#include <optional>

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <orvik/core/EventMouse.h>
#include <orvik/display/Button.h>
#include <orvik/display/Color.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/display/Justification.h>
#include <orvik/display/Rgb.h>
#include <orvik/display/Shape.h>
#include <orvik/display/ViewObject.h>
#include <orvik/core/Utf8.h>
#include <orvik/world/WorldManager.h>

#include "Bind.h"
#include "Bindings.h"
#include "ErrorTrap.h"
#include "ObjectClass.h"

namespace py = pybind11;

namespace ovpy {

namespace {

/// A button made from a Python subclass: a click calls the subclass's on_click.
class PythonButton : public PythonObject<ov::Button> {
 public:
  void onClick() override {
    PyObject* found;
    if (!overrides(ON_CLICK, found)) {
      PyErr_SetString(PyExc_NotImplementedError, "Button.on_click: a button's class must define on_click()");
      ErrorTrap::get().catchError("Button::onClick");
    } else if (found) {
      callWithoutArguments(found, ON_CLICK, "Button::onClick");
    }
  }
};

/// The one character of `text`: its byte for ASCII, which the engine draws as it always did,
/// else its code point.
char32_t oneCharacter(const std::string& text) {
  if (ov::utf8Length(text) != 1)
    throw py::value_error("draw_char takes one character, not '" + text + "'");
  return ov::decodeUtf8(text, 0).code_point;
}

/// Draws one character: ASCII through the engine's `char` forms, others by code point.
template <typename... Colours>
int drawOne(ov::DisplayManager* p, ov::Vector where, const std::string& ch, Colours... colours) {
  char32_t code_point = oneCharacter(ch);
  if (code_point < 0x80)
    return p->drawChar(where, static_cast<char>(code_point), colours...);
  return p->drawChar(where, code_point, colours...);
}

/// What the window holds now, drawn since it was last cleared: (width, height, RGBA bytes).
py::tuple captureWindow(ov::DisplayManager& display) {
  sf::RenderWindow* p_window = display.getWindow();
  if (!p_window)
    throw EngineFailure("DisplayManager.capture_window: there is no window (headless, or not started)");
  sf::Texture texture;
  if (!texture.create(p_window->getSize().x, p_window->getSize().y))
    throw EngineFailure("DisplayManager.capture_window: no texture for the window");
  texture.update(*p_window);
  sf::Image image = texture.copyToImage();
  const char* pixels = reinterpret_cast<const char*>(image.getPixelsPtr());
  return py::make_tuple(image.getSize().x, image.getSize().y,
                        py::bytes(pixels, std::size_t{image.getSize().x} * image.getSize().y * 4));
}

void bindColors(py::module_& m) {
  py::enum_<ov::Color>(m, "Color")
      .value("BLACK", ov::BLACK)
      .value("RED", ov::RED)
      .value("GREEN", ov::GREEN)
      .value("YELLOW", ov::YELLOW)
      .value("BLUE", ov::BLUE)
      .value("MAGENTA", ov::MAGENTA)
      .value("CYAN", ov::CYAN)
      .value("WHITE", ov::WHITE)
      .value("CUSTOM", ov::CUSTOM)
      .export_values();
  py::enum_<ov::Justification>(m, "Justification")
      .value("JUSTIFY_LEFT", ov::JUSTIFY_LEFT)
      .value("JUSTIFY_CENTER", ov::JUSTIFY_CENTER)
      .value("JUSTIFY_RIGHT", ov::JUSTIFY_RIGHT)
      .export_values();
  py::class_<ov::Rgb>(m, "Rgb")
      .def(py::init<>())
      .def(py::init<unsigned char, unsigned char, unsigned char>(), py::arg("r"), py::arg("g"), py::arg("b"))
      .def(py::init<ov::Color>(), py::arg("color"))
      .def_readwrite("r", &ov::Rgb::r)
      .def_readwrite("g", &ov::Rgb::g)
      .def_readwrite("b", &ov::Rgb::b)
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def("__repr__", [](const ov::Rgb& c) {
        return "Rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
      });
  py::implicitly_convertible<ov::Color, ov::Rgb>();
  m.def("color_from_name", [](const std::string& name) -> py::object {
    ov::Color color;
    return ov::colorFromName(name, color) ? py::cast(color) : py::none();
  });
  m.def("color_to_rgb", [](ov::Color color) {
    unsigned char r = 255, g = 255, b = 255;
    ov::colorToRGB(color, r, g, b);
    return py::make_tuple(r, g, b);
  });
  m.def("cell_width", onEngineThread(&ov::cellWidth, "cell_width"));
  m.def("cell_height", onEngineThread(&ov::cellHeight, "cell_height"));
  m.def("spaces_to_pixels", onEngineThread(&ov::spacesToPixels, "spaces_to_pixels"));
  m.def("pixels_to_spaces", onEngineThread(&ov::pixelsToSpaces, "pixels_to_spaces"));
}

void bindDisplayManager(py::module_& m) {
  auto display = managerClass<ov::DisplayManager>(m, "DisplayManager", m.attr("Manager"));
  display.def("draw_char", [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, ov::Color color) {
    return guarded(self, "DisplayManager.draw_char",
                   [&](ov::DisplayManager* p) { return drawOne(p, where, ch, color); });
  });
  display.def("draw_char", [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, unsigned char r,
                              unsigned char g, unsigned char b) {
    return guarded(self, "DisplayManager.draw_char",
                   [&](ov::DisplayManager* p) { return drawOne(p, where, ch, ov::Rgb(r, g, b)); });
  });
  display.def(
      "draw_char",
      [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, ov::Rgb foreground,
         std::optional<ov::Rgb> background) {
        return guarded(self, "DisplayManager.draw_char", [&](ov::DisplayManager* p) {
          return background ? p->drawChar(where, oneCharacter(ch), foreground, *background)
                            : p->drawChar(where, oneCharacter(ch), foreground);
        });
      },
      py::arg("position"), py::arg("ch"), py::arg("foreground"), py::arg("background") = py::none());
  display.def(
      "draw_text",
      [](ov::DisplayManager* self, ov::Vector where, std::string text, ov::Justification just, ov::Color color) {
        return guarded(self, "DisplayManager.draw_text",
                       [&](ov::DisplayManager* p) { return p->drawText(where, text, just, color); });
      },
      py::arg("position"), py::arg("text"), py::arg("justification") = ov::JUSTIFY_LEFT,
      py::arg("color") = ov::WHITE);
  display.def(
      "draw_text",
      [](ov::DisplayManager* self, ov::Vector where, std::string text, ov::Justification just, ov::Rgb foreground,
         std::optional<ov::Rgb> background) {
        return guarded(self, "DisplayManager.draw_text", [&](ov::DisplayManager* p) {
          return background ? p->drawText(where, text, just, foreground, *background)
                            : p->drawText(where, text, just, foreground);
        });
      },
      py::arg("position"), py::arg("text"), py::arg("justification"), py::arg("foreground"),
      py::arg("background") = py::none());
  display.def("get_shake_offset", [](const ov::DisplayManager* self) {
    sf::Vector2i offset = guarded(self, "DisplayManager.get_shake_offset",
                                  [](const ov::DisplayManager* p) { return p->getShakeOffset(); });
    return py::make_tuple(offset.x, offset.y);
  });
  display.def("capture_window", [](ov::DisplayManager* self) {
    return guarded(self, "DisplayManager.capture_window", [](ov::DisplayManager* p) { return captureWindow(*p); });
  });
  Bind<decltype(display)>(display, "DisplayManager")
      .method("present_frame", &ov::DisplayManager::presentFrame)
      .method("flush", &ov::DisplayManager::flush)
      .method("set_batching", &ov::DisplayManager::setBatching)
      .method("get_batching", &ov::DisplayManager::getBatching)
      .method("set_caching", &ov::DisplayManager::setCaching)
      .method("get_caching", &ov::DisplayManager::getCaching)
      .failing("start_shake", &ov::DisplayManager::startShake)
      .method("get_horizontal_chars", &ov::DisplayManager::getHorizontalChars)
      .method("get_vertical_chars", &ov::DisplayManager::getVerticalChars)
      .method("get_horizontal_pixels", &ov::DisplayManager::getHorizontalPixels)
      .method("get_vertical_pixels", &ov::DisplayManager::getVerticalPixels)
      .method("is_window_closed", &ov::DisplayManager::isWindowClosed);
  m.attr("MAX_SHAKE_SCALE") = ov::MAX_SHAKE_SCALE;
}

void bindShape(py::module_& m) {
  py::enum_<ov::ShapeType>(m, "ShapeType")
      .value("UNDEFINED_SHAPE", ov::ShapeType::UNDEFINED_SHAPE)
      .value("CIRCLE", ov::ShapeType::CIRCLE)
      .value("SQUARE", ov::ShapeType::SQUARE)
      .value("TRIANGLE", ov::ShapeType::TRIANGLE);
  py::class_<ov::Shape>(m, "Shape")
      .def(py::init<>())
      .def("set_type", [](ov::Shape& s, ov::ShapeType type) { check(s.setType(type), "Shape.set_type"); })
      .def("get_type", &ov::Shape::getType)
      .def("set_size", &ov::Shape::setSize)
      .def("get_size", &ov::Shape::getSize)
      .def("set_color", py::overload_cast<ov::Color>(&ov::Shape::setColor))
      .def("set_color", py::overload_cast<ov::Rgb>(&ov::Shape::setColor))
      .def("get_color", &ov::Shape::getColor)
      .def("set_custom_color", &ov::Shape::setCustomColor)
      .def("set_opacity", &ov::Shape::setOpacity)
      .def("get_opacity", &ov::Shape::getOpacity)
      .def("draw", [](ov::Shape* self, ov::Vector where) { guarded(self, "Shape.draw", [&](ov::Shape* p) { p->draw(where); }); });
}

void bindViewObject(py::module_& m) {
  py::enum_<ov::ViewObjectLocation>(m, "ViewObjectLocation")
      .value("UNDEFINED_LOCATION", ov::ViewObjectLocation::UNDEFINED_LOCATION)
      .value("TOP_LEFT", ov::ViewObjectLocation::TOP_LEFT)
      .value("TOP_CENTER", ov::ViewObjectLocation::TOP_CENTER)
      .value("TOP_RIGHT", ov::ViewObjectLocation::TOP_RIGHT)
      .value("CENTER_LEFT", ov::ViewObjectLocation::CENTER_LEFT)
      .value("CENTER_CENTER", ov::ViewObjectLocation::CENTER_CENTER)
      .value("CENTER_RIGHT", ov::ViewObjectLocation::CENTER_RIGHT)
      .value("BOTTOM_LEFT", ov::ViewObjectLocation::BOTTOM_LEFT)
      .value("BOTTOM_CENTER", ov::ViewObjectLocation::BOTTOM_CENTER)
      .value("BOTTOM_RIGHT", ov::ViewObjectLocation::BOTTOM_RIGHT);
  py::enum_<ov::ViewObjectAttribute>(m, "ViewObjectAttribute")
      .value("VIEW_STRING", ov::ViewObjectAttribute::VIEW_STRING)
      .value("VALUE", ov::ViewObjectAttribute::VALUE)
      .value("BORDER", ov::ViewObjectAttribute::BORDER)
      .value("COLOR", ov::ViewObjectAttribute::COLOR)
      .value("LOCATION", ov::ViewObjectAttribute::LOCATION)
      .value("DRAW_VALUE", ov::ViewObjectAttribute::DRAW_VALUE);

  ObjectClass<ov::ViewObject, ov::Object> view(m, "ViewObject");
  defineInit<ov::ViewObject, PythonObject<ov::ViewObject>>(view, "ViewObject");
  defineOverridable<ov::ViewObject>(view);
  Bind<decltype(view)>(view, "ViewObject")
      .method("set_view_string", &ov::ViewObject::setViewString)
      .method("get_view_string", &ov::ViewObject::getViewString)
      .method("get_value", &ov::ViewObject::getValue)
      .method("set_border", &ov::ViewObject::setBorder)
      .method("get_border", &ov::ViewObject::getBorder)
      .method("set_color", py::overload_cast<ov::Color>(&ov::ViewObject::setColor))
      .method("set_color", py::overload_cast<ov::Rgb>(&ov::ViewObject::setColor))
      .method("get_color", &ov::ViewObject::getColor)
      .method("get_color_rgb", &ov::ViewObject::getColorRgb)
      .method("set_background_color", &ov::ViewObject::setBackgroundColor)
      .method("get_background_color", &ov::ViewObject::getBackgroundColor)
      .method("set_draw_value", &ov::ViewObject::setDrawValue, py::arg("draw_value") = true)
      .method("get_draw_value", &ov::ViewObject::getDrawValue)
      .failing("set_location", &ov::ViewObject::setLocation)
      .method("get_location", &ov::ViewObject::getLocation)
      .method("is_modified", static_cast<bool (ov::ViewObject::*)() const>(&ov::ViewObject::isModified))
      .method("is_modified",
              static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::ViewObject::isModified))
      .method("is_modified",
              static_cast<bool (ov::ViewObject::*)(ov::ViewObjectAttribute) const>(&ov::ViewObject::isModified));
}

void bindButton(py::module_& m) {
  py::enum_<ov::ButtonAttribute>(m, "ButtonAttribute")
      .value("HIGHLIGHT_COLOR", ov::ButtonAttribute::HIGHLIGHT_COLOR)
      .value("DEFAULT_COLOR", ov::ButtonAttribute::DEFAULT_COLOR);
  ObjectClass<ov::Button, ov::ViewObject> button(m, "Button");
  defineInit<ov::Button, PythonButton>(button, "Button");
  defineOverridable<ov::Button>(button);
  button.def("on_click", [](ov::Button* self) {
    guarded(self, "Button.on_click", [](ov::Button* p) {
      if (dynamic_cast<PythonSelf*>(p))
        throw py::type_error("Button.on_click: the button's class does not define on_click()");
      p->onClick();
    });
  });
  PythonSelf::noteEngineMethod(PythonSelf::ON_CLICK, py::object(button.attr("__dict__"))["on_click"].ptr());
  button.def("mouse_over_button", [](const ov::Button* self, const ov::EventMouse& e) {
    return guarded(self, "Button.mouse_over_button", [&](const ov::Button* p) { return p->mouseOverButton(&e); });
  });
  Bind<decltype(button)>(button, "Button")
      .method("set_highlight_color", py::overload_cast<ov::Color>(&ov::Button::setHighlightColor))
      .method("set_highlight_color", py::overload_cast<ov::Rgb>(&ov::Button::setHighlightColor))
      .method("get_highlight_color", &ov::Button::getHighlightColor)
      .method("set_default_color", py::overload_cast<ov::Color>(&ov::Button::setDefaultColor))
      .method("set_default_color", py::overload_cast<ov::Rgb>(&ov::Button::setDefaultColor))
      .method("get_default_color", &ov::Button::getDefaultColor)
      .method("is_modified", static_cast<bool (ov::Button::*)() const>(&ov::Button::isModified))
      .method("is_modified", static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::Button::isModified))
      .method("is_modified",
              static_cast<bool (ov::ViewObject::*)(ov::ViewObjectAttribute) const>(&ov::Button::isModified))
      .method("is_modified", static_cast<bool (ov::Button::*)(ov::ButtonAttribute) const>(&ov::Button::isModified));
}

}  // namespace

void bindDisplay(py::module_& m) {
  bindColors(m);
  bindDisplayManager(m);
  bindShape(m);
}

void bindViewObjects(py::module_& m) {
  bindViewObject(m);
  bindButton(m);
}

}  // namespace ovpy
