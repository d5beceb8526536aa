// The display: the window's character grid and colours, shapes, view objects and buttons.

#include <functional>
#include <optional>
#include <tuple>

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <orvik/access/AnnounceManager.h>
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
#include "Checked.h"
#include "ErrorTrap.h"
#include "Errors.h"
#include "Guard.h"
#include "ObjectClass.h"

namespace py = pybind11;

namespace ovpy {

namespace {

/// A button made from a Python subclass: a click calls the subclass's on_click.
class PythonButton : public PythonObject<ov::Button> {
 public:
  // Called by the engine on a click, with three outcomes. When overrides() fails, the click is
  // reported as a NotImplementedError; when it succeeds and yields a method, that method is
  // called; when it succeeds but leaves found null, nothing happens. Errors go to ErrorTrap under
  // the label "Button::onClick" and are not thrown from here, since the caller is engine code.
  void onClick() override {
    PyObject* found;
    // found has no initial value, so it may be read only after overrides() has returned true; the
    // failing branch never touches it.
    if (!overrides(ON_CLICK, found)) {
      // The Python error has to be set before catchError runs, so that there is a pending
      // exception to take up.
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
  // Counts characters, not bytes, so a two-byte letter such as "é" passes. The empty string
  // (length 0) and "ab" (length 2) both raise ValueError, which also means the decoding below has
  // a character to read.
  if (ov::utf8Length(text) != 1)
    throw py::value_error("draw_char takes one character, not '" + text + "'");
  // Decoding from offset 0 is enough, because the check above leaves nothing after the first
  // character that could be silently dropped.
  return ov::decodeUtf8(text, 0).code_point;
}

/// Draws one character: ASCII through the engine's `char` forms, others by code point.
template <typename... Colours>
int drawOne(ov::DisplayManager* p, ov::Vector where, const std::string& ch, Colours... colours) {
  // Checked first, so a string of the wrong length raises ValueError before the engine is asked to
  // draw. The colour pack is one ov::Color or one ov::Rgb for the callers below, and it is passed
  // on unchanged to whichever drawChar overload fits.
  char32_t code_point = oneCharacter(ch);
  // Below 0x80 the cast to char loses nothing: "A" is 0x41 and takes the char overload, while "é"
  // is 0xE9, would not fit a signed char, and takes the code point overload.
  if (code_point < 0x80)
    return p->drawChar(where, static_cast<char>(code_point), colours...);
  return p->drawChar(where, code_point, colours...);
}

/// What the window holds now, drawn since it was last cleared: (width, height, RGBA bytes).
std::tuple<unsigned, unsigned, py::bytes> captureWindow(ov::DisplayManager& display) {
  // The pixels go from window to texture to image to Python bytes. Each step that can report
  // failure throws EngineFailure, so a caller gets either a whole picture or an exception, never
  // an empty tuple.
  sf::RenderWindow* p_window = display.getWindow();
  if (!p_window)
    throw EngineFailure("DisplayManager.capture_window: there is no window (headless, or not started)");
  sf::Texture texture;
  // The texture must have the window's size, because the update below copies the whole window and
  // does not check that it fits. create() returns false when it cannot make a texture, for
  // instance for a size of zero or one beyond what the graphics card allows.
  if (!texture.create(p_window->getSize().x, p_window->getSize().y))
    throw EngineFailure("DisplayManager.capture_window: no texture for the window");
  // Copies what has been drawn into the window so far; it neither displays nor clears it, so
  // taking a picture does not disturb the frame being built.
  texture.update(*p_window);
  sf::Image image = texture.copyToImage();
  // The pointer belongs to image and is good only while image lives. py::bytes makes its own copy
  // in the return statement, before image is destroyed. The cast is needed because SFML gives
  // unsigned bytes and py::bytes takes char.
  const char* pixels = reinterpret_cast<const char*>(image.getPixelsPtr());
  // Four bytes a pixel, with no padding between rows: 640 by 480 gives 1,228,800 bytes. The width
  // is widened to std::size_t first, so that the whole product is computed at that width and not
  // as unsigned int.
  return {image.getSize().x, image.getSize().y,
          py::bytes(pixels, std::size_t{image.getSize().x} * image.getSize().y * 4)};
}

/// A colour component given from Python: ValueError outside 0 to 255.
unsigned char component(int value, const char* name) {
  // The value arrives as an int so that the range can be checked before it is narrowed; cast
  // without the check, 256 would become 0 and -1 would become 255. The name goes into the message
  // to tell which component was wrong.
  if (value < 0 || value > 255)
    throw py::value_error(std::string("Rgb: ") + name + " must be 0 to 255, not " + std::to_string(value));
  return static_cast<unsigned char>(value);
}

// The colour types come first because later bindings build on them: Rgb has a constructor from
// Color, and the drawing functions take both, with a Color and a Justification as default
// arguments. export_values() also puts the members in the module itself, so RED works as well as
// Color.RED.
void bindColors(py::module_& m) {
  py::enum_<ov::Color>(m, "Color", "The engine's eight named colours, and CUSTOM for one of a shape's own.")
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
  py::enum_<ov::Justification>(m, "Justification", "Where drawn text lies against its position.")
      .value("JUSTIFY_LEFT", ov::JUSTIFY_LEFT)
      .value("JUSTIFY_CENTER", ov::JUSTIFY_CENTER)
      .value("JUSTIFY_RIGHT", ov::JUSTIFY_RIGHT)
      .export_values();
  // Python can set components only through component(), in the constructor as in the three
  // setters, so a bad value raises ValueError and leaves an existing colour as it was. The getters
  // widen to int to hand back plain numbers.
  py::class_<ov::Rgb>(m, "Rgb", "Any colour, by its red, green and blue components, each 0 to 255.")
      .def(py::init<>(), "Black.")
      .def(py::init([](int r, int g, int b) { return ov::Rgb(component(r, "r"), component(g, "g"), component(b, "b")); }),
           py::arg("r"), py::arg("g"), py::arg("b"), "The colour of these components, each 0 to 255 (else ValueError).")
      .def(py::init<ov::Color>(), py::arg("color"), "The named colour's components.")
      .def_property(
          "r", [](const ov::Rgb& c) { return int{c.r}; }, [](ov::Rgb& c, int r) { c.r = component(r, "r"); },
          "The red component, 0 to 255.")
      .def_property(
          "g", [](const ov::Rgb& c) { return int{c.g}; }, [](ov::Rgb& c, int g) { c.g = component(g, "g"); },
          "The green component, 0 to 255.")
      .def_property(
          "b", [](const ov::Rgb& c) { return int{c.b}; }, [](ov::Rgb& c, int b) { c.b = component(b, "b"); },
          "The blue component, 0 to 255.")
      .def(py::self == py::self, py::arg("other"), "Whether the three components are equal.")
      .def(py::self != py::self, py::arg("other"), "Whether a component differs.")
      .def("__repr__", [](const ov::Rgb& c) {
        // std::to_string promotes the unsigned char to int, so a component prints as a number and
        // not as a character. The result reads as the call that makes an equal colour, such as
        // Rgb(255, 128, 0).
        return "Rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
      });
  // Lets a named colour stand wherever an Rgb is wanted, by way of the constructor from Color. It
  // must follow the Rgb class, since pybind11 refuses the conversion when the target type is not
  // yet registered. For example, draw_char(p, "@", RED, BLUE) matches no overload exactly, so both
  // colours are converted for the one with a background.
  py::implicitly_convertible<ov::Color, ov::Rgb>();
  m.def(
      "color_from_name",
      [](const std::string& name) -> std::optional<ov::Color> {
        // Left without a value on purpose of the call below: it is read only when colorFromName
        // returns true. Otherwise the empty optional reaches Python as None, so an unknown name is
        // no exception.
        ov::Color color;
        return ov::colorFromName(name, color) ? std::optional<ov::Color>(color) : std::nullopt;
      },
      py::arg("name"), "The colour of a name such as \"red\", as sprite files write it; None for no colour.");
  m.def(
      "color_to_rgb",
      [](ov::Color color) {
        // The components start at 255 so that they have a value whatever colorToRGB writes; any it
        // left alone would come back as 255.
        unsigned char r = 255, g = 255, b = 255;
        ov::colorToRGB(color, r, g, b);
        return std::tuple<int, int, int>(r, g, b);
      },
      py::arg("color"), "The (red, green, blue) components of a named colour.");
  m.def(
      "announce",
      [](const std::string& text, bool interrupt) {
        // The checks run in order, thread first and then the text, so a refused call never reaches
        // the engine. The engine's own result goes through check(), which turns a failure into a
        // Python exception. Unlike the drawing methods, this does not call requireStarted.
        Guard::checkThread("announce");
        requireWhole(text, "announce", "text");
        check(ov::announce(text, interrupt ? ov::AnnounceMode::INTERRUPT : ov::AnnounceMode::QUEUE), "announce");
      },
      py::arg("text"), py::arg("interrupt") = false,
      "Says the text aloud for players who cannot see it: queued after earlier announcements, or cutting them "
      "short when interrupt is true. EngineError for an empty text.");
  m.def("cell_width", onEngineThread(&ov::cellWidth, "cell_width"), "The width of a cell, in pixels.");
  m.def("cell_height", onEngineThread(&ov::cellHeight, "cell_height"), "The height of a cell, in pixels.");
  m.def("spaces_to_pixels", onEngineThread(&ov::spacesToPixels, "spaces_to_pixels"), py::arg("spaces"), "A position in cells as one in pixels.");
  m.def("pixels_to_spaces", onEngineThread(&ov::pixelsToSpaces, "pixels_to_spaces"), py::arg("pixels"), "A position in pixels as one in cells.");
}

void bindDisplayManager(py::module_& m) {
  // Manager is looked up in the module as the base class, so it must have been bound before this
  // function runs.
  auto display = managerClass<ov::DisplayManager>(m, "DisplayManager", m.attr("Manager"),
                                                  "Owns the window, a grid of character cells, and draws in it.");
  // The three draw_char overloads are told apart by their arguments: a Color, three ints, or an
  // Rgb with an optional background. pybind11 first tries them all without implicit conversions,
  // so a plain Color lands here and is not turned into an Rgb for the third.
  display.def(
      "draw_char",
      [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, ov::Color color) {
        Guard::requireStarted("DisplayManager.draw_char");
        // The callback captures the arguments by reference, which holds because guarded hands back
        // its result within this same call.
        return guarded(self, "DisplayManager.draw_char",
                       [&](ov::DisplayManager* p) { return drawOne(p, where, ch, color); });
      },
      py::arg("position"), py::arg("ch"), py::arg("color"),
      "Draws one character at a world position in a named colour; -1 without a window.");
  display.def(
      "draw_char",
      [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, int r, int g, int b) {
        Guard::requireStarted("DisplayManager.draw_char");
        // Built before guarded is entered, so a component outside 0 to 255 raises ValueError with
        // nothing drawn. The three ints become a single Rgb, and drawOne then treats it like any
        // other colour.
        ov::Rgb colour(component(r, "r"), component(g, "g"), component(b, "b"));
        return guarded(self, "DisplayManager.draw_char",
                       [&](ov::DisplayManager* p) { return drawOne(p, where, ch, colour); });
      },
      py::arg("position"), py::arg("ch"), py::arg("r"), py::arg("g"), py::arg("b"),
      "Draws one character at a world position in the colour of these components; -1 without a window.");
  display.def(
      "draw_char",
      [](ov::DisplayManager* self, ov::Vector where, const std::string& ch, ov::Rgb foreground,
         std::optional<ov::Rgb> background) {
        Guard::requireStarted("DisplayManager.draw_char");
        return guarded(self, "DisplayManager.draw_char", [&](ov::DisplayManager* p) {
          // Both branches pass a char32_t, so here even "A" is drawn through the code point
          // overload, where drawOne would have used the char one. Without a background the shorter
          // overload is called, as there is no Rgb value that means none.
          return background ? p->drawChar(where, oneCharacter(ch), foreground, *background)
                            : p->drawChar(where, oneCharacter(ch), foreground);
        });
      },
      py::arg("position"), py::arg("ch"), py::arg("foreground"), py::arg("background") = py::none(),
      "Draws one character in any colour, on a background of its own if given; -1 without a window.");
  // Only this overload has defaults for the justification and colour, so draw_text(p, "hi") can
  // mean nothing but left-justified white. The defaults are converted to Python objects while
  // binding, which is why both enums must already be registered.
  display.def(
      "draw_text",
      [](ov::DisplayManager* self, ov::Vector where, std::string text, ov::Justification just, ov::Color color) {
        Guard::requireStarted("DisplayManager.draw_text");
        return guarded(self, "DisplayManager.draw_text",
                       [&](ov::DisplayManager* p) { return p->drawText(where, text, just, color); });
      },
      py::arg("position"), py::arg("text"), py::arg("justification") = ov::JUSTIFY_LEFT,
      py::arg("color") = ov::WHITE, "Draws a string one character a cell, placed by `justification`, in a named colour.");
  // The justification has no default here, so a caller who wants an Rgb colour has to give one,
  // even for left-justified text.
  display.def(
      "draw_text",
      [](ov::DisplayManager* self, ov::Vector where, std::string text, ov::Justification just, ov::Rgb foreground,
         std::optional<ov::Rgb> background) {
        Guard::requireStarted("DisplayManager.draw_text");
        return guarded(self, "DisplayManager.draw_text", [&](ov::DisplayManager* p) {
          // As in draw_char, a missing background selects the overload without one and is not
          // replaced by a colour.
          return background ? p->drawText(where, text, just, foreground, *background)
                            : p->drawText(where, text, just, foreground);
        });
      },
      py::arg("position"), py::arg("text"), py::arg("justification"), py::arg("foreground"),
      py::arg("background") = py::none(),
      "Draws a string one character a cell in any colour, on a background of its own if given.");
  display.def(
      "get_shake_offset",
      [](const ov::DisplayManager& d) {
        Guard::requireStarted("DisplayManager.get_shake_offset");
        // The SFML vector is taken apart into a tuple, so Python code gets two plain ints and
        // needs no SFML type.
        sf::Vector2i offset = d.getShakeOffset();
        return std::tuple<int, int>(offset.x, offset.y);
      },
      "The (x, y) offset in pixels that shakes the glyphs of the current frame.");
  display.def(
      "capture_window",
      [](ov::DisplayManager* self) {
        Guard::requireStarted("DisplayManager.capture_window");
        return guarded(self, "DisplayManager.capture_window",
                       [](ov::DisplayManager* p) { return captureWindow(*p); });
      },
      "What the window holds now, as (width, height, RGBA bytes); EngineError without a window.");
  // Needs::START applies to the whole chain and asks of these methods what requireStarted asks in
  // the lambdas above. A method added here needs no check of its own, but one written as a lambda
  // with display.def does.
  Bind<decltype(display)>(display, "DisplayManager", Needs::START)
      .method("present_frame", &ov::DisplayManager::presentFrame,
              "Shows everything drawn since the last call; the next frame starts on a clear window.")
      .method("flush", &ov::DisplayManager::flush, "Draws the characters batched so far into the window.")
      .method("set_batching", &ov::DisplayManager::setBatching, py::arg("batching"),
              "Batches characters (True, the default) or draws each at once.")
      .method("get_batching", &ov::DisplayManager::getBatching, "Whether characters are batched.")
      .method("set_caching", &ov::DisplayManager::setCaching, py::arg("caching"),
              "Keeps the picture of frames made of batched characters (True, the default), or draws each in full.")
      .method("get_caching", &ov::DisplayManager::getCaching, "Whether the picture of frames is kept.")
      .failing("start_shake", &ov::DisplayManager::startShake, py::arg("scale_x"), py::arg("scale_y"),
               py::arg("duration"),
               "Shakes the glyphs of the next `duration` frames by up to the scales in pixels; 0 stops it.")
      .method("get_horizontal_chars", &ov::DisplayManager::getHorizontalChars, "The grid's width in cells.")
      .method("get_vertical_chars", &ov::DisplayManager::getVerticalChars, "The grid's height in cells.")
      .method("get_horizontal_pixels", &ov::DisplayManager::getHorizontalPixels, "The window's width in pixels.")
      .method("get_vertical_pixels", &ov::DisplayManager::getVerticalPixels, "The window's height in pixels.")
      .method("is_window_closed", &ov::DisplayManager::isWindowClosed,
              "True once the window has been closed, by the player or by the game.");
  // The value is copied into the module once, at binding; assigning to it from Python does not
  // change the engine's limit.
  m.attr("MAX_SHAKE_SCALE") = ov::MAX_SHAKE_SCALE;
}

void bindShape(py::module_& m) {
  // There is no export_values() here, so the members are reached only through the enum, as
  // ShapeType.CIRCLE, unlike the colours.
  py::enum_<ov::ShapeType>(m, "ShapeType", "The form of a shape.")
      .value("UNDEFINED_SHAPE", ov::ShapeType::UNDEFINED_SHAPE)
      .value("CIRCLE", ov::ShapeType::CIRCLE)
      .value("SQUARE", ov::ShapeType::SQUARE)
      .value("TRIANGLE", ov::ShapeType::TRIANGLE);
  // A shape can be made and changed without a started engine: its setters and getters carry no
  // such check, and only draw goes through startedFirst. Of the two set_color overloads, a Color
  // picks the first as an exact match, which keeps its name for get_color; an Rgb can only match
  // the second.
  py::class_<ov::Shape>(m, "Shape", "A circle, square or triangle drawn in pixels, which objects draw after their sprite.")
      .def(py::init<>(), "A shape of no form, which draws nothing.")
      .def(
          "set_type", [](ov::Shape& s, ov::ShapeType type) { check(s.setType(type), "Shape.set_type"); },
          py::arg("type"), "Sets the form; EngineError for a value that is no ShapeType.")
      .def("get_type", &ov::Shape::getType, "The form.")
      .def("set_size", &ov::Shape::setSize, py::arg("size"), "Sets the size, in pixels.")
      .def("get_size", &ov::Shape::getSize, "The size, in pixels.")
      .def("set_color", py::overload_cast<ov::Color>(&ov::Shape::setColor), py::arg("color"), "Fills with a named colour.")
      .def("set_color", py::overload_cast<ov::Rgb>(&ov::Shape::setColor), py::arg("color"), "Fills with any colour.")
      .def("get_color", &ov::Shape::getColor, "The fill's named colour; CUSTOM when set by components.")
      .def(
          "set_custom_color",
          [](ov::Shape& s, int r, int g, int b) { s.setCustomColor(component(r, "r"), component(g, "g"), component(b, "b")); },
          py::arg("r"), py::arg("g"), py::arg("b"), "Sets the colour of these components, each 0 to 255.")
      .def("set_opacity", &ov::Shape::setOpacity, py::arg("opacity"), "Sets the opacity, 0 (none) to 255 (opaque).")
      .def("get_opacity", &ov::Shape::getOpacity, "The opacity, 0 (none) to 255 (opaque).")
      .def("draw", startedFirst(&ov::Shape::draw, std::mem_fn(&ov::Shape::draw), "Shape.draw"), py::arg("position"),
           "Draws the shape at a world position; nothing without a window.");
}

void bindViewObject(py::module_& m) {
  py::enum_<ov::ViewObjectLocation>(m, "ViewObjectLocation", "Where in the view a view object sits.")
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
  // Kept apart from the attribute enums of other classes because the enum's type decides which
  // is_modified overload runs. The members are not exported, so general names such as VALUE and
  // COLOR stay out of the module.
  py::enum_<ov::ViewObjectAttribute>(m, "ViewObjectAttribute", "An attribute that view objects serialize, for is_modified().")
      .value("VIEW_STRING", ov::ViewObjectAttribute::VIEW_STRING)
      .value("VALUE", ov::ViewObjectAttribute::VALUE)
      .value("BORDER", ov::ViewObjectAttribute::BORDER)
      .value("COLOR", ov::ViewObjectAttribute::COLOR)
      .value("LOCATION", ov::ViewObjectAttribute::LOCATION)
      .value("DRAW_VALUE", ov::ViewObjectAttribute::DRAW_VALUE);

  // The class is bound in steps that share this object: the constructor, then the overridable
  // methods, then the plain ones through Bind.
  ObjectClass<ov::ViewObject, ov::Object> view(m, "ViewObject",
                                               "A label and value fixed in the view, such as a score, changed by view events.");
  defineInit<ov::ViewObject, PythonObject<ov::ViewObject>>(view, "ViewObject",
                                                           "Makes the view object, which enters the world at once.");
  defineOverridable<ov::ViewObject>(view);
  // Defining is_modified here hides the base class's method of that name, as Python stops at the
  // first class that has it. The form taking an ObjectAttribute is therefore bound again beside
  // the view object's own two. The casts are needed to pick one C++ overload each;
  // is_modified(ViewObjectAttribute.VALUE) reaches the last.
  Bind<decltype(view)>(view, "ViewObject")
      .method("set_view_string", &ov::ViewObject::setViewString, py::arg("view_string"),
              "Sets the label, which view events name as their tag.")
      .method("get_view_string", &ov::ViewObject::getViewString, "The label, which view events name as their tag.")
      .method("get_value", &ov::ViewObject::getValue, "The value shown after the label.")
      .method("set_border", &ov::ViewObject::setBorder, py::arg("border"), "Draws a border around it, or not.")
      .method("get_border", &ov::ViewObject::getBorder, "Whether a border is drawn around it.")
      .method("set_color", py::overload_cast<ov::Color>(&ov::ViewObject::setColor), py::arg("color"),
              "Sets the named colour of the label and frame.")
      .method("set_color", py::overload_cast<ov::Rgb>(&ov::ViewObject::setColor), py::arg("color"),
              "Sets any colour for the label and frame.")
      .method("get_color", &ov::ViewObject::getColor, "The named colour of the label and frame; CUSTOM when set as an Rgb.")
      .method("get_color_rgb", &ov::ViewObject::getColorRgb, "The colour the label is drawn in, as components.")
      .method("set_background_color", &ov::ViewObject::setBackgroundColor, py::arg("background"),
              "Sets the background of its cells; None draws on the window's.")
      .method("get_background_color", &ov::ViewObject::getBackgroundColor,
              "The background of its cells; None for the window's.")
      .method("set_draw_value", &ov::ViewObject::setDrawValue, py::arg("draw_value") = true,
              "Shows the value after the label, or not.")
      .method("get_draw_value", &ov::ViewObject::getDrawValue, "Whether the value shows after the label.")
      .method("set_announce_changes", &ov::ViewObject::setAnnounceChanges, py::arg("announce_changes"),
              "Announces each change of the value by a view event as the label and the new value, or not.")
      .method("get_announce_changes", &ov::ViewObject::getAnnounceChanges,
              "Whether changes of the value are announced.")
      .failing("set_location", &ov::ViewObject::setLocation, py::arg("location"), "Places it in the view.")
      .method("get_location", &ov::ViewObject::getLocation, "Where in the view it sits.")
      .method("is_modified", static_cast<bool (ov::ViewObject::*)() const>(&ov::ViewObject::isModified),
              "Whether any attribute changed since it was last serialized.")
      .method("is_modified",
              static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::ViewObject::isModified),
              py::arg("attribute"), "Whether the object's attribute changed since it was last serialized.")
      .method("is_modified",
              static_cast<bool (ov::ViewObject::*)(ov::ViewObjectAttribute) const>(&ov::ViewObject::isModified),
              py::arg("attribute"), "Whether the view object's attribute changed since it was last serialized.");
}

void bindButton(py::module_& m) {
  py::enum_<ov::ButtonAttribute>(m, "ButtonAttribute", "An attribute that buttons serialize, for is_modified().")
      .value("HIGHLIGHT_COLOR", ov::ButtonAttribute::HIGHLIGHT_COLOR)
      .value("DEFAULT_COLOR", ov::ButtonAttribute::DEFAULT_COLOR);
  ObjectClass<ov::Button, ov::ViewObject> button(m, "Button",
                                                 "A view object that lights up under the pointer; a click calls on_click().");
  // PythonButton takes the place that PythonObject has for view objects, because a click needs its
  // onClick override to get from the engine to the Python method.
  defineInit<ov::Button, PythonButton>(button, "Button", "Makes the button, which enters the world at once.");
  defineOverridable<ov::Button>(button);
  button.def(
      "on_click",
      [](ov::Button* self) {
        guarded(self, "Button.on_click", [](ov::Button* p) {
          // A button made from Python gets here when its class defines no on_click, or when its
          // on_click calls super().on_click(). Calling onClick in the second case would look up
          // the Python method again and recurse without end, so both raise TypeError. A button
          // that is not a PythonSelf goes on to its C++ onClick.
          if (dynamic_cast<PythonSelf*>(p))
            throw py::type_error("Button.on_click: the button's class does not define on_click()");
          p->onClick();
        });
      },
      "Called when the button is clicked: define it in a subclass.");
  // Must follow the definition of on_click above, or the lookup finds no such key. It reads the
  // class's __dict__ to get the very object stored there, not what attribute access would make of
  // it. The class keeps that object alive after the temporary handle is gone.
  PythonSelf::noteEngineMethod(PythonSelf::ON_CLICK, py::object(button.attr("__dict__"))["on_click"].ptr());
  // The event is taken by reference, so pybind11 rejects None with a TypeError before the body
  // runs and the address passed on is never null.
  button.def(
      "mouse_over_button",
      [](const ov::Button* self, const ov::EventMouse& e) {
        return guarded(self, "Button.mouse_over_button",
                       [&](const ov::Button* p) { return p->mouseOverButton(&e); });
      },
      py::arg("event"), "Whether the mouse event's pointer lies on the button.");
  // The same hiding applies one level further down, so all the inherited is_modified forms are
  // bound again with the button's own, four in total. A new attribute enum in a base class would
  // need its overload added here too. For example, is_modified(ButtonAttribute.DEFAULT_COLOR)
  // matches only the last, since the enums are distinct types.
  Bind<decltype(button)>(button, "Button")
      .method("set_highlight_color", py::overload_cast<ov::Color>(&ov::Button::setHighlightColor), py::arg("color"),
              "Sets the named colour shown under the pointer.")
      .method("set_highlight_color", py::overload_cast<ov::Rgb>(&ov::Button::setHighlightColor), py::arg("color"),
              "Sets the colour shown under the pointer.")
      .method("get_highlight_color", &ov::Button::getHighlightColor, "The named colour shown under the pointer.")
      .method("set_default_color", py::overload_cast<ov::Color>(&ov::Button::setDefaultColor), py::arg("color"),
              "Sets the named colour shown when the pointer is elsewhere.")
      .method("set_default_color", py::overload_cast<ov::Rgb>(&ov::Button::setDefaultColor), py::arg("color"),
              "Sets the colour shown when the pointer is elsewhere.")
      .method("get_default_color", &ov::Button::getDefaultColor, "The named colour shown when the pointer is elsewhere.")
      .method("has_focus", &ov::Button::hasFocus,
              "Whether it has the keyboard focus (with keyboard_focus:true), shown in the highlight colour.")
      .method("is_modified", static_cast<bool (ov::Button::*)() const>(&ov::Button::isModified),
              "Whether any attribute changed since it was last serialized.")
      .method("is_modified", static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::Button::isModified),
              py::arg("attribute"), "Whether the object's attribute changed since it was last serialized.")
      .method("is_modified",
              static_cast<bool (ov::ViewObject::*)(ov::ViewObjectAttribute) const>(&ov::Button::isModified),
              py::arg("attribute"), "Whether the view object's attribute changed since it was last serialized.")
      .method("is_modified", static_cast<bool (ov::Button::*)(ov::ButtonAttribute) const>(&ov::Button::isModified),
              py::arg("attribute"), "Whether the button's attribute changed since it was last serialized.");
}

}  // namespace

// bindColors has to run first: draw_text converts JUSTIFY_LEFT and WHITE into default arguments
// while it is being bound, which fails if their enums are not registered.
void bindDisplay(py::module_& m) {
  bindColors(m);
  bindDisplayManager(m);
  bindShape(m);
}

// ViewObject goes first because Button is bound as its subclass. Both use Color and Rgb in their
// signatures, which bindDisplay registers.
void bindViewObjects(py::module_& m) {
  bindViewObject(m);
  bindButton(m);
}

}  // namespace ovpy
