// Resources and animation: frames, sprites, animations, sounds, music and the resource manager.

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
#include "Handles.h"

namespace py = pybind11;

namespace ovpy {

namespace {

void bindSprites(py::module_& m) {
  py::class_<ov::CellStyle>(m, "CellStyle")
      .def(py::init([](std::optional<ov::Rgb> foreground, std::optional<ov::Rgb> background, bool transparent) {
             return ov::CellStyle{foreground, background, transparent};
           }),
           py::arg("foreground") = py::none(), py::arg("background") = py::none(), py::arg("transparent") = false)
      .def_readwrite("foreground", &ov::CellStyle::foreground)
      .def_readwrite("background", &ov::CellStyle::background)
      .def_readwrite("transparent", &ov::CellStyle::transparent)
      .def(py::self == py::self);

  py::class_<ov::Frame>(m, "Frame")
      .def(py::init<>())
      .def(py::init<int, int, std::string>(), py::arg("width"), py::arg("height"), py::arg("frame_str"))
      .def(py::init([](int width, int height, const std::string& frame_str, std::vector<ov::CellStyle> styles) {
             return ov::Frame(width, height, ov::decodeUtf8(frame_str), std::move(styles));
           }),
           py::arg("width"), py::arg("height"), py::arg("frame_str"), py::arg("styles"))
      .def("get_width", &ov::Frame::getWidth)
      .def("get_height", &ov::Frame::getHeight)
      .def("get_string", &ov::Frame::getString)
      .def("get_styles", &ov::Frame::getStyles)
      .def("draw", checked(&ov::Frame::draw, "Frame.draw"), py::arg("position"), py::arg("color"), py::arg("transparency") = '\0');

  // A sprite built in Python lives until the program ends, so that no animation can outlive it;
  // a loaded one belongs to the resource manager, and its handles are emptied at shut-down.
  py::class_<ov::Sprite, std::unique_ptr<ov::Sprite, py::nodelete>> sprite(m, "Sprite");
  sprite.def(py::init([](int max_frames) { return Handles::keepBuiltSprite(new ov::Sprite(max_frames)); }),
             py::arg("max_frames"));
  sprite.def("add_frame", [](ov::Sprite* self, ov::Frame frame) {
    guarded(self, "Sprite.add_frame", [&](ov::Sprite* p) { check(p->addFrame(frame), "Sprite.add_frame"); });
  });
  Bind<decltype(sprite)>(sprite, "Sprite")
      .method("get_frame", &ov::Sprite::getFrame)
      .method("get_frame_count", &ov::Sprite::getFrameCount)
      .method("set_width", &ov::Sprite::setWidth)
      .method("get_width", &ov::Sprite::getWidth)
      .method("set_height", &ov::Sprite::setHeight)
      .method("get_height", &ov::Sprite::getHeight)
      .method("set_color", &ov::Sprite::setColor)
      .method("get_color", &ov::Sprite::getColor)
      .method("set_slowdown", &ov::Sprite::setSlowdown)
      .method("get_slowdown", &ov::Sprite::getSlowdown)
      .method("set_transparency", &ov::Sprite::setTransparency)
      .method("get_transparency", &ov::Sprite::getTransparency)
      .method("set_label", &ov::Sprite::setLabel)
      .method("get_label", &ov::Sprite::getLabel)
      .method("draw", &ov::Sprite::draw);

  py::class_<ov::Animation>(m, "Animation")
      .def(py::init<>())
      .def("set_sprite",
           [](ov::Animation& a, ov::Sprite* p_sprite) {
             // None plays nothing; an emptied handle is a sprite that is gone.
             a.setSprite(p_sprite ? Handles::live(p_sprite, "Animation.set_sprite") : nullptr);
           })
      .def(
          "get_sprite",
          [](const ov::Animation& a) { return a.getSprite(); },
          py::return_value_policy::reference)
      .def("set_name", &ov::Animation::setName)
      .def("get_name", &ov::Animation::getName)
      .def("set_index", &ov::Animation::setIndex)
      .def("get_index", &ov::Animation::getIndex)
      .def("set_slowdown_count", &ov::Animation::setSlowdownCount)
      .def("get_slowdown_count", &ov::Animation::getSlowdownCount)
      .def("draw", &ov::Animation::draw)
      .def("get_box", &ov::Animation::getBox)
      .def("serialize", &ov::Animation::serialize, py::arg("attr") = "")
      .def("deserialize", &ov::Animation::deserialize);
}

void bindAudio(py::module_& m) {
  // Sounds and music live in the resource manager's slots until the program ends.
  py::class_<ov::Sound, std::unique_ptr<ov::Sound, py::nodelete>>(m, "Sound")
      .def("play", &ov::Sound::play, py::arg("loop") = false)
      .def("stop", &ov::Sound::stop)
      .def("get_label", &ov::Sound::getLabel);
  py::class_<ov::Music, std::unique_ptr<ov::Music, py::nodelete>>(m, "Music")
      .def("play", &ov::Music::play, py::arg("loop") = true)
      .def("stop", &ov::Music::stop)
      .def("pause", &ov::Music::pause)
      .def("get_label", &ov::Music::getLabel);
}

void bindResourceManager(py::module_& m) {
  auto resources = managerClass<ov::ResourceManager>(m, "ResourceManager", m.attr("Manager"));
  auto loader = [](int (ov::ResourceManager::*load)(std::string, std::string), const char* what) {
    return [load, what](ov::ResourceManager* self, std::string file, std::string label) {
      guarded(self, what, [&](ov::ResourceManager* p) {
        check((p->*load)(file, label), std::string(what) + "('" + file + "', '" + label + "')");
      });
    };
  };
  resources.def("load_sprite", loader(&ov::ResourceManager::loadSprite, "ResourceManager.load_sprite"),
                py::arg("filename"), py::arg("label"));
  resources.def("load_sound", loader(&ov::ResourceManager::loadSound, "ResourceManager.load_sound"),
                py::arg("filename"), py::arg("label"));
  resources.def("load_music", loader(&ov::ResourceManager::loadMusic, "ResourceManager.load_music"),
                py::arg("filename"), py::arg("label"));
  resources.def(
      "get_sprite",
      [](ov::ResourceManager* self, std::string label) {
        return guarded(self, "ResourceManager.get_sprite", [&](ov::ResourceManager* p) { return p->getSprite(label); });
      },
      py::return_value_policy::reference);
  resources.def(
      "get_sound",
      [](ov::ResourceManager* self, std::string label) {
        return guarded(self, "ResourceManager.get_sound", [&](ov::ResourceManager* p) { return p->getSound(label); });
      },
      py::return_value_policy::reference);
  resources.def(
      "get_music",
      [](ov::ResourceManager* self, std::string label) {
        return guarded(self, "ResourceManager.get_music", [&](ov::ResourceManager* p) { return p->getMusic(label); });
      },
      py::return_value_policy::reference);
  Bind<decltype(resources)>(resources, "ResourceManager")
      .method("reload_changed_sprites", &ov::ResourceManager::reloadChangedSprites);
  m.attr("MAX_SPRITES") = ov::MAX_SPRITES;
  m.attr("MAX_SOUNDS") = ov::MAX_SOUNDS;
  m.attr("MAX_MUSICS") = ov::MAX_MUSICS;
}

}  // namespace

void bindResources(py::module_& m) {
  bindSprites(m);
  bindAudio(m);
  bindResourceManager(m);
}

}  // namespace ovpy
