// Art beyond ASCII: a screen framed in box-drawing characters, a map coloured with cell
// backgrounds (a sprite file with a palette), a picture drawn in REXPaint and UTF-8 text in
// colours of its own. It reads its files from its run folder, wherever it is started; with
// --demo it stops after two seconds.

#include <cstring>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>

#include "Panel.h"
#include "StartExample.h"

namespace {

const int DEMO_STEPS = 60;

/// Ends the game after a number of steps.
class Timer : public ov::Object {
 public:
  explicit Timer(int new_steps) : steps(new_steps) {
    setSolidness(ov::Solidness::SPECTRAL);
    setVisible(false);
    registerInterest(ov::STEP_EVENT);
  }
  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    if (--steps <= 0)
      ov::GameManager::getInstance().setGameOver(true);
    return 1;
  }

 private:
  int steps;
};

int loadSprites() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/map-spr.txt", "map") != 0)
    return -1;
  return resources.loadSprite("sprites/castle.xp", "castle");
}

void show(const std::string& sprite, ov::Vector position) {
  auto* p_picture = new ov::Object;
  p_picture->setSprite(sprite);
  p_picture->setSolidness(ov::Solidness::SPECTRAL);
  p_picture->setPosition(position);
}

void caption(const std::string& text, ov::Vector position, ov::Rgb colour) {
  auto* p_caption = new ov::ViewObject;
  p_caption->setViewString(text);
  p_caption->setDrawValue(false);
  p_caption->setBorder(false);
  p_caption->setColor(colour);
  p_caption->setPosition(position);
}

void populateWorld() {
  new Panel;
  show("map", ov::Vector(18.5f, 9.5f));
  show("castle", ov::Vector(58.5f, 10.5f));
  caption("map-spr.txt: a sprite file", ov::Vector(18, 17), ov::Rgb(200, 200, 200));
  caption("whose palette colours its cells", ov::Vector(18, 18), ov::Rgb(200, 200, 200));
  caption("castle.xp: two layers of REXPaint", ov::Vector(58, 19), ov::Rgb(200, 200, 200));
  auto* p_greeting = new ov::ViewObject;
  p_greeting->setViewString("Ωμέγα · Привет · café · ←↑→↓ ░▒▓█");
  p_greeting->setDrawValue(false);
  p_greeting->setColor(ov::Rgb(255, 230, 150));
  p_greeting->setBackgroundColor(ov::Rgb(60, 20, 70));
  p_greeting->setPosition(ov::Vector(40, 21));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!startExample("ov-art", loadSprites))
    return 1;
  populateWorld();
  if (argc > 1 && std::strcmp(argv[1], "--demo") == 0)
    new Timer(DEMO_STEPS);
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  game_manager.run();
  game_manager.shutDown();
  return 0;
}
