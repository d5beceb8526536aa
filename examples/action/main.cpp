// An action game in a world larger than the window: fly the ship with the arrow keys, shoot
// the drifting rocks with Space, and keep clear of them. The view follows the ship; the score
// and the lives are view objects fed by view events; hits shake the screen. It reads its files
// from its run folder, wherever it is started. With --demo it plays itself and stops on its own.

#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/WorldManager.h>

#include "KeyScript.h"
#include "Rock.h"
#include "Ship.h"
#include "StartExample.h"

namespace {

const ov::Box WORLD(ov::Vector(0, 0), 240, 72);
const int LIVES = 3;

struct RockStart {
  ov::Vector position;
  ov::Vector velocity;
};

const RockStart ROCKS[] = {
    {{60, 36}, {0, 0}},         {{110, 30}, {0, 0.1f}},    {{150, 36}, {-0.25f, 0}},
    {{200, 12}, {0.3f, -0.2f}}, {{30, 60}, {-0.2f, 0.3f}},
};

int loadResources() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/ship-spr.txt", "ship") != 0)
    return -1;
  return resources.loadSound("sounds/damage.wav", "boom");
}

ov::ViewObject* addCounter(const std::string& label, ov::ViewObjectLocation location, int value) {
  auto* p_counter = new ov::ViewObject;
  p_counter->setViewString(label);
  p_counter->setLocation(location);
  ov::EventView start(label, value, false);
  ov::WorldManager::getInstance().onEvent(&start);
  return p_counter;
}

struct Counters {
  ov::ViewObject* p_score;
  ov::ViewObject* p_lives;
};

/// The world, the rocks, the ship followed by the view, and the counters.
Counters populateWorld() {
  ov::WorldManager& world = ov::WorldManager::getInstance();
  world.setBoundary(WORLD);
  for (const RockStart& rock : ROCKS)
    new Rock(rock.position, rock.velocity);
  auto* p_ship = new Ship(LIVES);
  p_ship->setPosition(ov::Vector(40, 36));
  world.setViewFollowing(p_ship);
  return {addCounter("Score", ov::ViewObjectLocation::TOP_LEFT, 0),
          addCounter("Lives", ov::ViewObjectLocation::TOP_RIGHT, LIVES)};
}

/// Shoot the rock ahead, fly right into a drifting one, then shoot past the others out of the
/// world.
std::vector<ScriptedKey> demoKeys() {
  using ov::KeyboardAction;
  using ov::KeyboardKey;
  return {{5, KeyboardKey::SPACE, KeyboardAction::KEY_PRESSED},
          {6, KeyboardKey::SPACE, KeyboardAction::KEY_RELEASED},
          {30, KeyboardKey::RIGHT, KeyboardAction::KEY_PRESSED},
          {170, KeyboardKey::SPACE, KeyboardAction::KEY_PRESSED},
          {171, KeyboardKey::SPACE, KeyboardAction::KEY_RELEASED},
          {200, KeyboardKey::RIGHT, KeyboardAction::KEY_RELEASED}};
}

void report(const Counters& counters) {
  ov::Vector corner = ov::WorldManager::getInstance().getView().getCorner();
  ov::LogManager::getInstance().writeLog(
      "Action | game over at step %d, score %d, lives %d, view at (%g, %g).",
      ov::GameManager::getInstance().getStepCount(), counters.p_score->getValue(),
      counters.p_lives->getValue(), corner.getX(), corner.getY());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!startExample("ov-action", loadResources))
    return 1;
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  Counters counters = populateWorld();
  if (demoRequested(argc, argv))
    new KeyScript(demoKeys(), 320);
  game_manager.run();
  report(counters);
  game_manager.shutDown();
  return 0;
}
