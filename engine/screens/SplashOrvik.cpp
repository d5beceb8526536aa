/*
 * Raises the emblem to its target, swaps its picture and ends the game loop, all timed by one
 * counter that falls with each step event. The constructor sets the speed and registers for
 * events; eventHandler() does the rest.
 */
#include <orvik/screens/SplashOrvik.h>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/screens/SplashEvents.h>
#include <orvik/screens/SplashSprites.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

const int RISE_STEPS = 30;
// The countdown runs on below zero: from 30, it reaches -15 at the 45th step event and -45 at the
// 75th.
const int CHANGE_STEP = -15;
const int END_STEP = -45;
const float ROWS_BELOW_VIEW = 6;

}  // namespace

SplashOrvik::SplashOrvik(Vector target)
    : target_position(target), countdown(RISE_STEPS), sprite(makeEmblemSprite()) {
  Animation animation;
  animation.setSprite(sprite.get());
  setAnimation(animation, true);
  setType("SplashOrvik");
  setSolidness(Solidness::SPECTRAL);
  Box view = WorldManager::getInstance().getView();
  float start_y = view.getCorner().getY() + view.getVertical() + ROWS_BELOW_VIEW;
  setPosition(Vector(target.getX(), start_y));
  // With a start row of 30 and a target row of 12 this is -18 / 30 = -0.6 rows a step; negative is
  // upwards.
  setVelocity(Vector(0, -(start_y - target.getY()) / RISE_STEPS));
  listenForSplashEvents(*this);
}

SplashOrvik::~SplashOrvik() { stopListeningForSplashEvents(*this); }

int SplashOrvik::eventHandler(const Event* p_e) {
  if (splashOver(*this, p_e))
    return p_e->getType() == KEYBOARD_EVENT ? 1 : 0;
  if (p_e->getType() != STEP_EVENT)
    return 0;
  countdown--;
  // Rounding may leave the emblem just short after 30 steps, so it keeps moving until the row is
  // reached too.
  if (countdown <= 0 && getPosition().getY() <= target_position.getY())
    setVelocity(Vector(0, 0));
  if (countdown == CHANGE_STEP)
    changePicture();
  if (countdown == END_STEP) {
    GameManager::getInstance().setGameOver(true);
    WorldManager::getInstance().markForDelete(this);
  }
  return 1;
}

void SplashOrvik::changePicture() {
  sprite = makeSmallEmblemSprite();
  Animation animation;
  animation.setSprite(sprite.get());
  animation.setIndex(1);
  setAnimation(animation, true);
  Vector position = getPosition();
  setPosition(Vector(position.getX() - 1, position.getY()));
}

}  // namespace ov
