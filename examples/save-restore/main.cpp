// A world saved to attribute text and restored: balls roll and bounce, a walker follows the
// way it found around a wall, and a counter and a button sit on the screen. After 30 steps
// the world is written to a save file, deleted, rebuilt from the file and run for 50 more
// steps, and every object's final state goes to the log. With --straight the world just runs
// 80 steps, and the final states are the same.
//   ov-save-restore [SAVE_FILE]     (world-save.txt unless given)
//   ov-save-restore --straight
// It reads its files from its run folder (ov-config.txt, ov-font.ttf, sprites/), wherever it is
// started, and a relative SAVE_FILE names a file of the folder it was started in; it ends on its own.

#include <filesystem>
#include <string>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/Shape.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>

#include "Ball.h"
#include "QuitButton.h"
#include "StartExample.h"
#include "StepLimit.h"
#include "WorldFile.h"

namespace {

const int STEPS_BEFORE_SAVING = 30;
const int STEPS_AFTER_RESTORING = 50;

int loadSprites() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/wall-spr.txt", "wall") != 0 ||
      resources.loadSprite("sprites/walker-spr.txt", "walker") != 0)
    return -1;
  return resources.loadSprite("sprites/ball-spr.txt", "ball");
}

Ball* addBall(ov::Vector where, ov::Vector direction, float speed) {
  auto* p_ball = new Ball;
  p_ball->setPosition(where);
  p_ball->setDirection(direction);
  p_ball->setSpeed(speed);
  return p_ball;
}

int buildWorld() {
  for (int y = 5; y <= 18; y++)
    makeThing("Wall")->setPosition(ov::Vector(40, static_cast<float>(y)));
  addBall(ov::Vector(20, 3), ov::Vector(1, 0), 1);
  ov::Shape ring;
  ring.setType(ov::ShapeType::CIRCLE);
  ring.setColor(ov::MAGENTA);
  ring.setOpacity(96);
  addBall(ov::Vector(60, 20), ov::Vector(0, -1), 0.5f)->setShape(ring);
  auto* p_bounces = new ov::ViewObject;
  p_bounces->setViewString("Bounces");
  p_bounces->setLocation(ov::ViewObjectLocation::TOP_RIGHT);
  p_bounces->setColor(ov::YELLOW);
  auto* p_quit = new QuitButton;
  p_quit->setHighlightColor(ov::GREEN);
  p_quit->setDefaultColor(ov::CYAN);
  ov::Object* p_walker = makeThing("Walker");
  p_walker->setPosition(ov::Vector(12, 12));
  // Soft, so that a diagonal step past the end of the wall does not stop it.
  p_walker->setSolidness(ov::Solidness::SOFT);
  p_walker->setSpeed(1);
  return p_walker->findPath(ov::Vector(68, 12));
}

void runSteps(StepLimit* p_limit, int steps) {
  p_limit->allow(steps);
  ov::GameManager::getInstance().run();
}

void reportWorld() {
  for (ov::Object* p_o : savedObjects())
    ov::LogManager::getInstance().writeLog("World | %s", p_o->serialize(SAVED_ATTRIBUTES).c_str());
}

int play(const std::string& mode) {
  auto* p_limit = new StepLimit;
  if (buildWorld() != 0)
    return -1;
  if (mode == "--straight") {
    runSteps(p_limit, STEPS_BEFORE_SAVING + STEPS_AFTER_RESTORING);
  } else {
    runSteps(p_limit, STEPS_BEFORE_SAVING);
    if (saveWorld(mode) != 0)
      return -1;
    clearWorld();
    if (restoreWorld(mode) != 0)
      return -1;
    runSteps(p_limit, STEPS_AFTER_RESTORING);
  }
  reportWorld();
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string mode = argc > 1 ? argv[1] : "world-save.txt";
  if (mode != "--straight")
    mode = std::filesystem::absolute(mode).string();
  if (!startExample("ov-save-restore", loadSprites))
    return 1;
  int result = play(mode) == 0 ? 0 : 1;
  ov::GameManager::getInstance().shutDown();
  return result;
}
