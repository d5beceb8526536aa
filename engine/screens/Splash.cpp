#include <orvik/screens/Splash.h>

#include <algorithm>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/screens/SplashEvents.h>
#include <orvik/screens/SplashOrvik.h>
#include <orvik/screens/SplashSprites.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

const int SLIDE_STEPS = 15;
const int REST_STEPS = 75;

/// The lettering's speed divides by half the frame time in whole milliseconds; frame times
/// below 2 ms count as 2, so that the speed stays finite.
float halfFrameTime() {
  return static_cast<float>(std::max(GameManager::getInstance().getFrameTime() / 2, 1));
}

/// However the splash's loop ended (its own end, a key, the window closed), none of its
/// objects stay in the world to play on in the game's loop.
void removeSplashObjects() {
  ObjectList all = WorldManager::getInstance().getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (dynamic_cast<Splash*>(li.currentObject()) || dynamic_cast<SplashOrvik*>(li.currentObject()))
      delete li.currentObject();
}

}  // namespace

Splash::Splash() : sprite(makeLetteringSprite()), countdown(SLIDE_STEPS) {
  Animation animation;
  animation.setSprite(sprite.get());
  animation.setSlowdownCount(-1);
  setAnimation(animation, true);
  setType("Splash");
  setSolidness(Solidness::SPECTRAL);
  Box view = WorldManager::getInstance().getView();
  float width = getBox().getHorizontal();
  setPosition(Vector(view.getCorner().getX() + view.getHorizontal() + width * 0.5f,
                     view.getCorner().getY() + view.getVertical() * 0.5f));
  setVelocity(Vector(-(view.getHorizontal() * 0.5f + width * 0.5f + 11) / halfFrameTime(), 0));
  listenForSplashEvents(*this);
}

Splash::~Splash() { stopListeningForSplashEvents(*this); }

int Splash::eventHandler(const Event* p_e) {
  if (splashOver(*this, p_e) || p_e->getType() != STEP_EVENT)
    return 0;
  countdown--;
  if (countdown == 0)
    rest();
  if (countdown == -REST_STEPS)
    WorldManager::getInstance().markForDelete(this);
  return 1;
}

void Splash::rest() {
  Animation animation = getAnimation();
  animation.setIndex(1);
  setAnimation(animation, true);
  setVelocity(Vector(0, 0));
  Vector position = getPosition();
  new SplashOrvik(Vector(position.getX() + 24, position.getY() + 1));
}

int splash() {
  LogManager& log_manager = LogManager::getInstance();
  GameManager& game_manager = GameManager::getInstance();
  log_manager.writeLog(LogLevel::DEBUG, "splash(): Started.");
  if (!game_manager.isStarted()) {
    log_manager.writeLog("splash(): Error! Cannot run splash screen until game manger is started.");
    return -1;
  }
  new Splash;
  game_manager.run();
  removeSplashObjects();
  log_manager.writeLog(LogLevel::DEBUG, "splash(): Finished.");
  return 0;
}

}  // namespace ov
