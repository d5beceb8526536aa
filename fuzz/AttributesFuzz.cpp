// Bytes as attribute text, given to `deserialize` of an object, a view object and a button
// in a started headless engine; each is then written back in full and by its modified flags,
// and the world is updated and drawn with them in it before they are deleted. Whatever the
// text, altitude and solidness stay in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <orvik/core/GameManager.h>
#include <orvik/display/Button.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "FuzzInput.h"

namespace {

class PlainButton : public ov::Button {
 public:
  void onClick() override {}
};

void startEngine() {
  static ovfuzz::FuzzInput config;
  static ovfuzz::FuzzInput sprite;
  const char config_text[] = "headless:true,\n";
  const char sprite_text[] =
      "<HEADER>\nframes 2\nwidth 1\nheight 1\n</HEADER>\n<BODY>\na\nend\nb\nend\n</BODY>\n"
      "<FOOTER>\nversion 1\n</FOOTER>\n";
  config.write(reinterpret_cast<const uint8_t*>(config_text), sizeof(config_text) - 1);
  sprite.write(reinterpret_cast<const uint8_t*>(sprite_text), sizeof(sprite_text) - 1);
  setenv("ORVIK_CONFIG", config.path().c_str(), 1);
  setenv("ORVIK_LOG", "/dev/null", 1);
  ovfuzz::quietLog();
  if (ov::GameManager::getInstance().startUp() != 0 ||
      ov::ResourceManager::getInstance().loadSprite(sprite.path(), "s") != 0)
    std::abort();
  std::atexit([] { ov::GameManager::getInstance().shutDown(); });
}

void apply(ov::Object* p_o, const std::string& text) {
  p_o->deserialize(text);
  if (p_o->getAltitude() < 0 || p_o->getAltitude() > 4 || p_o->getSolidness() < ov::Solidness::HARD ||
      p_o->getSolidness() > ov::Solidness::SPECTRAL)
    std::abort();
  (void)p_o->serialize("ALL");
  (void)p_o->isModified();
  (void)p_o->serialize("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = (startEngine(), true);
  (void)started;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ov::Object* objects[] = {new ov::Object, new ov::ViewObject, new PlainButton};
  for (ov::Object* p_o : objects)
    apply(p_o, text);
  ov::WorldManager& world = ov::WorldManager::getInstance();
  world.update();
  world.draw();
  for (ov::Object* p_o : objects)
    world.markForDelete(p_o);
  world.update();
  return 0;
}
