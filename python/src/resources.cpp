// Resources and animation: frames, sprites, animations, sounds, music and the resource manager.

#include <functional>
#include <optional>

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/core/Utf8.h>

#include <orvik/resources/Animation.h>
#include <orvik/resources/Frame.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sound.h>
#include <orvik/resources/Sprite.h>

#include "Bind.h"
#include "Bindings.h"
#include "Errors.h"
#include "Guard.h"
#include "Handles.h"

namespace py = pybind11;

namespace ovpy {

namespace {

/// A resource looked up, or None (Optional in signatures) when there is none.
template <typename T>
std::optional<T*> found(T* p) {
  // A null pointer becomes an empty optional, which pybind11 turns into None.
  return p ? std::optional<T*>(p) : std::nullopt;
}

// Registers the drawing classes from the inside out: a style is part of a frame, a frame of a
// sprite, and an animation plays a sprite. Each is known before a later signature names it. They
// differ in who owns them: styles, frames and animations are values that Python frees, while a
// sprite is only ever a handle here.
void bindSprites(py::module_& m) {
  // None is not a colour but a deferral, so None and an explicit colour that happens to match the
  // sprite's are different styles and compare unequal.
  py::class_<ov::CellStyle>(m, "CellStyle", "The colours of one cell of a frame, or that it is left undrawn.")
      .def(py::init([](std::optional<ov::Rgb> foreground, std::optional<ov::Rgb> background, bool transparent) {
             // The braces fill the members in order. Foreground and background have the same type,
             // so the compiler would not notice a swap.
             return ov::CellStyle{foreground, background, transparent};
           }),
           py::arg("foreground") = py::none(), py::arg("background") = py::none(), py::arg("transparent") = false,
           "A cell in `foreground` (None: the sprite's colour) on `background` (None: the window's).")
      .def_readwrite("foreground", &ov::CellStyle::foreground, "The character's colour; None for the sprite's.")
      .def_readwrite("background", &ov::CellStyle::background, "The cell's background; None for the window's.")
      .def_readwrite("transparent", &ov::CellStyle::transparent, "True when the cell is left undrawn.")
      .def(py::self == py::self, py::arg("other"), "Whether the colours and transparency are equal.");

  // There are two constructors that take characters, told apart by the fourth argument, `styles`.
  // draw() wraps the bare member function without checked(), so its -1 reaches the caller as a
  // value and does not raise, unlike Sprite.draw().
  py::class_<ov::Frame>(m, "Frame", "One picture of a sprite: a rectangle of characters, maybe with colours per cell.")
      .def(py::init<>(), "The empty frame, 0 by 0.")
      .def(py::init<int, int, std::string>(), py::arg("width"), py::arg("height"), py::arg("frame_str"),
           "A frame of `width` by `height` characters, `frame_str` holding the rows one after another.")
      .def(py::init([](int width, int height, const std::string& frame_str, std::vector<ov::CellStyle> styles) {
             // Decoded first because styles go by character, not by byte: "é" takes two bytes in
             // UTF-8 but one cell and one style. The list was already converted from Python into a
             // vector of its own, so it can be moved into the frame.
             return ov::Frame(width, height, ov::decodeUtf8(frame_str), std::move(styles));
           }),
           py::arg("width"), py::arg("height"), py::arg("frame_str"), py::arg("styles"),
           "A frame whose cells have the styles of `styles`, one per cell, row by row.")
      .def("get_width", &ov::Frame::getWidth, "The width, in characters.")
      .def("get_height", &ov::Frame::getHeight, "The height, in characters.")
      .def("get_string", &ov::Frame::getString, "The rows joined, row 0 first.")
      .def("get_styles", &ov::Frame::getStyles, "One style per cell, row by row; empty when the cells have none.")
      .def("draw", startedFirst(&ov::Frame::draw, std::mem_fn(&ov::Frame::draw), "Frame.draw"), py::arg("position"),
           py::arg("color"), py::arg("transparency") = '\0',
           "Draws the frame centred on a world position, skipping the cells of `transparency`; -1 when refused.");

  // A sprite built in Python lives until the program ends, so that no animation can outlive it;
  // a loaded one belongs to the resource manager, and its handles are emptied at shut-down.
  py::class_<ov::Sprite, std::unique_ptr<ov::Sprite, py::nodelete>> sprite(
      m, "Sprite", "A labelled sequence of frames of one size, colour, transparent character and slowdown.");
  // The nodelete holder means that Python never frees the sprite when its last handle goes. The
  // new object is therefore given to `Handles`, which keeps it.
  sprite.def(py::init([](int max_frames) { return Handles::keepBuiltSprite(new ov::Sprite(max_frames)); }),
             py::arg("max_frames"), "An empty sprite with room for `max_frames` frames.");
  sprite.def(
      "add_frame",
      [](ov::Sprite* self, ov::Frame frame) {
        // The frame arrives by value, so later changes to the Python object do not reach the
        // sprite. check() turns a full sprite into EngineError, and guarded() is given the handle
        // first, as it may have been emptied at shut-down.
        guarded(self, "Sprite.add_frame", [&](ov::Sprite* p) { check(p->addFrame(frame), "Sprite.add_frame"); });
      },
      py::arg("frame"), "Appends a copy of the frame; EngineError when the sprite is full.");
  // No `Needs::START` here, unlike the manager classes: a script can build and set up a sprite
  // with the engine not yet started. Drawing does need it, which is why draw() is bound separately
  // below.
  Bind<decltype(sprite)>(sprite, "Sprite")
      .method("get_frame", &ov::Sprite::getFrame, py::arg("frame_number"),
              "A copy of frame `frame_number`, or the empty frame when out of range.")
      .method("get_frame_count", &ov::Sprite::getFrameCount, "The frames added so far.")
      .method("set_width", &ov::Sprite::setWidth, py::arg("width"), "Sets the frames' width, in characters.")
      .method("get_width", &ov::Sprite::getWidth, "The frames' width, in characters.")
      .method("set_height", &ov::Sprite::setHeight, py::arg("height"), "Sets the frames' height, in characters.")
      .method("get_height", &ov::Sprite::getHeight, "The frames' height, in characters.")
      .method("set_color", &ov::Sprite::setColor, py::arg("color"), "Sets the colour every character is drawn in.")
      .method("get_color", &ov::Sprite::getColor, "The colour every character is drawn in.")
      .method("set_slowdown", &ov::Sprite::setSlowdown, py::arg("slowdown"), "Sets the draws each frame stays up for.")
      .method("get_slowdown", &ov::Sprite::getSlowdown, "The draws each frame stays up for.")
      .method("set_transparency", &ov::Sprite::setTransparency, py::arg("transparency"),
              "Sets the character that marks cells left undrawn; \"\\0\" for none.")
      .method("get_transparency", &ov::Sprite::getTransparency, "The character that marks cells left undrawn.")
      .method("set_label", &ov::Sprite::setLabel, py::arg("label"), "Sets the label the resource manager finds it by.")
      .method("get_label", &ov::Sprite::getLabel, "The label the resource manager finds it by.");
  // Two wrappers, one inside the other: startedFirst() asks for a running engine, and checked()
  // turns a failing result into an exception. A frame number out of range is not a failure; it
  // comes back as 0.
  sprite.def("draw",
             startedFirst(&ov::Sprite::draw, checked(&ov::Sprite::draw, "Sprite.draw"), "Sprite.draw"),
             py::arg("frame_number"), py::arg("position"), py::arg("transparency"),
             "Draws frame `frame_number` centred on a world position; 0 for a number out of range.");

  // An animation points at its sprite without owning it, which works because sprites are not freed
  // along with their Python handles. Its attribute text holds the sprite's name, not the sprite,
  // so the label is what links the two after loading. Both ways of reading the sprite keep "none"
  // apart from "gone": get_sprite() gives None when there is none, and set_sprite() accepts None
  // but has a given handle checked first.
  py::class_<ov::Animation>(m, "Animation", "What an object needs to play a sprite: the sprite, its frame and slowdown count.")
      .def(py::init<>(), "An animation of no sprite, which draws nothing.")
      .def(
          "set_sprite",
          [](ov::Animation& a, std::optional<ov::Sprite*> sprite) {
            // None plays nothing; an emptied handle is a sprite that is gone.
            a.setSprite(sprite ? Handles::live(*sprite, "Animation.set_sprite") : nullptr);
          },
          py::arg("sprite"), "Plays `sprite` from frame 0 and takes its label as the name; None draws nothing.")
      .def(
          "get_sprite",
          [](const ov::Animation& a) { return found(a.getSprite()); },
          py::return_value_policy::reference, "The sprite playing, or None.")
      .def("set_name", &ov::Animation::setName, py::arg("name"), "Sets the label of the sprite, to find it again.")
      .def("get_name", &ov::Animation::getName, "The label of the sprite.")
      .def("set_index", &ov::Animation::setIndex, py::arg("index"), "Sets the frame drawn next, from 0.")
      .def("get_index", &ov::Animation::getIndex, "The frame drawn next, from 0.")
      .def("set_slowdown_count", &ov::Animation::setSlowdownCount, py::arg("slowdown_count"),
           "Sets the draws of the current frame so far; -1 freezes the animation.")
      .def("get_slowdown_count", &ov::Animation::getSlowdownCount,
           "The draws of the current frame so far, or -1 when frozen.")
      .def("draw", startedFirst(&ov::Animation::draw, std::mem_fn(&ov::Animation::draw), "Animation.draw"),
           py::arg("position"), "Draws the current frame centred on a world position, then advances.")
      .def("get_box", &ov::Animation::getBox, "The sprite's size centred on the origin.")
      .def("serialize", &ov::Animation::serialize, py::arg("attr") = "",
           "The attribute text of the sprite's name, index and slowdown count.")
      .def("deserialize", &ov::Animation::deserialize, py::arg("text"), "Applies an attribute text; always 0.");
}

// Neither class gets a constructor, so Python can obtain them only from the manager's get_sound()
// and get_music(). Dropping such a handle frees nothing and does not stop what is playing. The
// defaults differ: a sound plays once, while music loops unless told otherwise.
void bindAudio(py::module_& m) {
  // Sounds and music live in the resource manager's slots until the program ends.
  py::class_<ov::Sound, std::unique_ptr<ov::Sound, py::nodelete>>(m, "Sound", "A sound effect loaded by the resource manager.")
      .def("play", &ov::Sound::play, py::arg("loop") = false, "Plays the sound, again and again with `loop`.")
      .def("stop", &ov::Sound::stop, "Stops the sound.")
      .def("get_label", &ov::Sound::getLabel, "The label the resource manager finds it by.");
  py::class_<ov::Music, std::unique_ptr<ov::Music, py::nodelete>>(m, "Music", "A piece of music, streamed from its file.")
      .def("play", &ov::Music::play, py::arg("loop") = true, "Plays the music, again and again with `loop`.")
      .def("stop", &ov::Music::stop, "Stops the music.")
      .def("pause", &ov::Music::pause, "Pauses the music.")
      .def("get_label", &ov::Music::getLabel, "The label the resource manager finds it by.");
}

// Binds loading and finding for the three kinds of resource through two small factories, `loader`
// and `finder`, so that the checks are the same for each kind. A load that fails raises
// EngineError; a label that is not found is an ordinary answer, None.
void bindResourceManager(py::module_& m) {
  auto resources = managerClass<ov::ResourceManager>(m, "ResourceManager", m.attr("Manager"),
                                                     "Holds every sprite, sound and music under a label.");
  // Builds the Python function for one load method. One member pointer type is enough, since the
  // three take file and label and return an int.
  auto loader = [](int (ov::ResourceManager::*load)(std::string, std::string), const char* what) {
    // Captured by value, because the factory's parameters are gone by the time Python calls the
    // function. `what` is only a pointer, so it must be given a string that lives as long as the
    // module, as the literals below do.
    return [load, what](ov::ResourceManager* self, std::string file, std::string label) {
      // The order decides which error is seen: a stopped engine first, then a bad file name, then
      // a bad label. The manager is reached only after all three.
      Guard::requireStarted(what);
      requireWhole(file, what, "file name");
      requireWhole(label, what, "label");
      guarded(self, what, [&](ov::ResourceManager* p) {
        // The error names the arguments as well as the method, as in
        // ResourceManager.load_sprite('ship.txt', 'ship'), so a script that loads many files shows
        // which one failed.
        check((p->*load)(file, label), std::string(what) + "('" + file + "', '" + label + "')");
      });
    };
  };
  resources.def("load_sprite", loader(&ov::ResourceManager::loadSprite, "ResourceManager.load_sprite"),
                py::arg("filename"), py::arg("label"),
                "Loads the sprite file under `label`; EngineError, with the reason in the log, when it cannot.");
  resources.def("load_sound", loader(&ov::ResourceManager::loadSound, "ResourceManager.load_sound"),
                py::arg("filename"), py::arg("label"),
                "Loads the sound file under `label`; EngineError, with the reason in the log, when it cannot.");
  resources.def("load_music", loader(&ov::ResourceManager::loadMusic, "ResourceManager.load_music"),
                py::arg("filename"), py::arg("label"),
                "Opens the music file under `label`; EngineError, with the reason in the log, when it cannot.");
  // `get` is a generic parameter here, unlike in `loader`, because the getters return pointers to
  // different classes. found() then gives each its own optional type, which shows as Optional in
  // the Python signature.
  auto finder = [](auto get, const char* what) {
    return [get, what](ov::ResourceManager* self, std::string label) {
      Guard::requireStarted(what);
      // The lambda may capture by reference because its result is returned from the same call that
      // holds `label`.
      return guarded(self, what, [&](ov::ResourceManager* p) { return found((p->*get)(label)); });
    };
  };
  // The sprite belongs to the manager, and the policy says so: for a returned pointer pybind11
  // would otherwise assume that Python takes ownership. While a handle to a sprite is alive,
  // finding it again gives that same Python object, so `is` holds between the two. The sound and
  // music getters work alike.
  resources.def("get_sprite", finder(&ov::ResourceManager::getSprite, "ResourceManager.get_sprite"), py::arg("label"),
                py::return_value_policy::reference, "The sprite loaded under `label`, or None.");
  resources.def("get_sound", finder(&ov::ResourceManager::getSound, "ResourceManager.get_sound"), py::arg("label"),
                py::return_value_policy::reference, "The sound loaded under `label`, or None.");
  resources.def("get_music", finder(&ov::ResourceManager::getMusic, "ResourceManager.get_music"), py::arg("label"),
                py::return_value_policy::reference, "The music opened under `label`, or None.");
  // Takes no arguments that need checking, so it is bound directly, with the same demand for a
  // started engine as the functions above.
  Bind<decltype(resources)>(resources, "ResourceManager", Needs::START)
      .method("reload_changed_sprites", &ov::ResourceManager::reloadChangedSprites,
              "Reads again the sprite files changed since they were loaded.");
  // Copies of the engine's limits, for scripts to read; changing them in Python does not give the
  // manager more room.
  m.attr("MAX_SPRITES") = ov::MAX_SPRITES;
  m.attr("MAX_SOUNDS") = ov::MAX_SOUNDS;
  m.attr("MAX_MUSICS") = ov::MAX_MUSICS;
}

}  // namespace

// The manager goes last because its getters return the classes bound by the other two; with those
// registered, its signatures show their Python names. `Manager` must already be in the module, as
// the resource manager derives from it.
void bindResources(py::module_& m) {
  bindSprites(m);
  bindAudio(m);
  bindResourceManager(m);
}

}  // namespace ovpy
