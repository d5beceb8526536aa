/*
 * Plays the start-up splash and checks what it shows, how it ends and what it leaves in the world.
 * The tests that play it create a Watcher before calling ov::splash(); its callback runs inside
 * the splash's loop and stores a Pose for each step or presses a key. Expectations on the timeline
 * are checked on those samples once splash() has returned. Further tests cover the lettering's
 * speed, the refusal without a game manager, and the sprites alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/resources/Sprite.h>
#include <orvik/screens/Splash.h>
#include <orvik/screens/SplashOrvik.h>
#include <orvik/screens/SplashSprites.h>

#include "screens/ScreensFixture.h"
#include "support/Engine.h"

namespace {

using ovtest::countObjects;
using ovtest::findObject;

/// Where a splash object stood when a step began, and what it showed.
struct Pose {
  float x;
  float y;
  float speed;
  int sprite_width;
  int sprite_height;
  int frame;
};

// Copies the values out of the live object, so they stay readable after the splash has deleted it.
// An empty result records that no object of the type existed at that moment. The object must have
// a sprite, whose size is read through the animation.
std::optional<Pose> poseOf(const std::string& type) {
  ov::Object* p_o = findObject(type);
  if (!p_o)
    return std::nullopt;
  ov::Animation animation = p_o->getAnimation();
  return Pose{p_o->getPosition().getX(),         p_o->getPosition().getY(),          p_o->getSpeed(),
              animation.getSprite()->getWidth(), animation.getSprite()->getHeight(), animation.getIndex()};
}

// Hands the press straight to the input manager, so it is handled during the caller's step event
// and not at a later poll for input.
void pressKey() {
  ov::EventKeyboard key;
  key.setKey(ov::KeyboardKey::SPACE);
  key.setKeyboardAction(ov::KeyboardAction::KEY_PRESSED);
  ov::InputManager::getInstance().onEvent(&key);
}

class SplashTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setLogLevel(10);
  }

  ov::GameManager& game() { return ov::GameManager::getInstance(); }
};

// With an 80 x 24 view and the default 33 ms frame: the lettering starts at x 80 + 47 / 2,
// moves by -(40 + 23.5 + 11) / 16 cells a step and the emblem rises from row 24 + 6 to 13.
TEST_F(SplashTest, PlaysItsTimelineAndLeavesNothingBehind) {
  std::vector<std::optional<Pose>> lettering;
  std::vector<std::optional<Pose>> emblem;
  new ovtest::Watcher([&](int) {
    lettering.push_back(poseOf("Splash"));
    emblem.push_back(poseOf("SplashOrvik"));
  });

  ASSERT_EQ(ov::splash(), 0);

  // Step events 1 to 90 of the splash's loop carry the counts 0 to 89.
  ASSERT_EQ(game().getStepCount(), 90);
  ASSERT_EQ(lettering.size(), 90u);
  // 74.5 / 16 is 4.65625, which a float holds exactly, so the positions below can be compared with
  // EXPECT_EQ: after 14 moves the lettering stands at 103.5 - 65.1875 = 38.3125.
  const float speed = 74.5f / 16;
  for (int step = 0; step < 90; step++) {
    SCOPED_TRACE("start of step " + std::to_string(step + 1));
    ASSERT_TRUE(lettering[step]);
    const Pose& letters = *lettering[step];
    EXPECT_EQ(letters.y, 12);
    EXPECT_EQ(letters.sprite_width, 47);
    // The watcher hears a step before the splash's objects do, so the sample at count 14 still
    // shows the moving lettering, its first frame and no emblem; what step 15 changes appears from
    // count 15 on.
    if (step <= 14) {
      // Moving in the frames of steps 1 to 14; step 15's handler stops it before its move.
      EXPECT_EQ(letters.x, 103.5f - speed * static_cast<float>(step));
      EXPECT_FLOAT_EQ(letters.speed, speed);
      EXPECT_EQ(letters.frame, 0);
      EXPECT_FALSE(emblem[step]);
    } else {
      EXPECT_EQ(letters.x, 103.5f - speed * 14);
      EXPECT_EQ(letters.speed, 0);
      EXPECT_EQ(letters.frame, 1) << "second letter style";
      ASSERT_TRUE(emblem[step]);
    }
  }

  // 38.3125 + 24 = 62.3125. Taken as sprite centres, these put the lettering's right edge at
  // 61.8125 and the emblem's left edge at 56.8125, an overlap of the five columns that the
  // lettering leaves blank.
  const float target_x = 103.5f - speed * 14 + 24;
  // Created in step 15 and moved in that frame already; its own steps begin at 16.
  EXPECT_EQ(emblem[15]->x, target_x);
  // The emblem climbs 17 rows, from 30 to 13, in moves of 17 / 30, about 0.567. One move is done
  // here, and the fraction has no exact float value, hence the tolerance.
  EXPECT_NEAR(emblem[15]->y, 30 - 17.0f / 30, 1e-4);
  EXPECT_EQ(emblem[15]->sprite_width, 11);
  EXPECT_EQ(emblem[15]->sprite_height, 7);
  for (int step = 16; step < 45; step++)
    EXPECT_LT(emblem[step]->y, emblem[step - 1]->y) << "rising at step " << step + 1;
  EXPECT_EQ(emblem[46]->speed, 0);
  EXPECT_NEAR(emblem[46]->y, 13, 17.0f / 30);
  EXPECT_EQ(emblem[89]->y, emblem[46]->y);

  // Step 60 shows the second picture one column to the left from the next step on.
  EXPECT_EQ(emblem[59]->sprite_width, 11);
  EXPECT_EQ(emblem[59]->x, target_x);
  EXPECT_EQ(emblem[60]->sprite_width, 9);
  EXPECT_EQ(emblem[60]->sprite_height, 6);
  EXPECT_EQ(emblem[60]->x, target_x - 1);
  EXPECT_EQ(emblem[89]->x, target_x - 1);

  EXPECT_EQ(countObjects("Splash"), 0);
  EXPECT_EQ(countObjects("SplashOrvik"), 0);
  std::vector<std::string> at_start = log.messagesAtStep(0);
  EXPECT_NE(std::find(at_start.begin(), at_start.end(), "splash(): Started."), at_start.end());
  std::vector<std::string> at_end = log.messagesAtStep(90);
  EXPECT_NE(std::find(at_end.begin(), at_end.end(), "splash(): Finished."), at_end.end());
}

// splash() leaves the step count at 90, so this run must start counting anew. splash_objects
// starts at -1 to tell a watcher that never ran from one that found nothing.
TEST_F(SplashTest, GameLoopAfterwardsStartsAtStepZeroWithoutSplashObjects) {
  ASSERT_EQ(ov::splash(), 0);

  std::vector<int> steps;
  int splash_objects = -1;
  new ovtest::Watcher([&](int step) {
    steps.push_back(step);
    splash_objects = countObjects("Splash") + countObjects("SplashOrvik");
    if (steps.size() == 3)
      game().setGameOver(true);
  });
  game().run();

  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(splash_objects, 0);
}

// A key at step 5 finds only the lettering; one at step 40 finds the emblem too.
TEST_F(SplashTest, KeyEndsTheSplashInTheFrameItArrives) {
  for (int key_step : {4, 39}) {
    SCOPED_TRACE("key at step " + std::to_string(key_step + 1));
    int emblems_at_key = -1;
    ovtest::Watcher* watcher = new ovtest::Watcher([&](int step) {
      if (step != key_step)
        return;
      emblems_at_key = countObjects("SplashOrvik");
      pressKey();
    });

    ASSERT_EQ(ov::splash(), 0);

    EXPECT_EQ(emblems_at_key, key_step < 14 ? 0 : 1);
    EXPECT_EQ(game().getStepCount(), key_step + 1) << "the loop ended after the key's frame";
    EXPECT_EQ(countObjects("Splash"), 0);
    EXPECT_EQ(countObjects("SplashOrvik"), 0);
    std::vector<std::string> at_end = log.messagesAtStep(key_step + 1);
    EXPECT_NE(std::find(at_end.begin(), at_end.end(), "splash(): Finished."), at_end.end());
    // The callback refers to this pass's local variables, so the watcher has to be gone before the
    // next pass plays another splash. update() carries out the deletion that markForDelete() only
    // requests.
    ov::WorldManager::getInstance().markForDelete(watcher);
    ov::WorldManager::getInstance().update();
  }
}

// Below 2 ms, half the frame time would be 0 whole milliseconds: it counts as 1.
TEST_F(SplashTest, FrameTimesBelowTwoMillisecondsGiveAFiniteSpeed) {
  struct Case {
    int frame_time;
    float speed;
  };
  // The distance of 74.5 is divided by half the frame time in whole milliseconds, at least 1: 3 /
  // 2 gives 1, 33 / 2 gives 16 and 66 / 2 gives 33.
  for (Case c : {Case{0, 74.5f}, Case{1, 74.5f}, Case{2, 74.5f}, Case{3, 74.5f}, Case{33, 74.5f / 16},
                 Case{66, 74.5f / 33}}) {
    SCOPED_TRACE("frame time " + std::to_string(c.frame_time));
    // SetUp() has already started the engine, so it is shut down before each start with another
    // configuration.
    game().shutDown();
    ASSERT_EQ(startEngine("headless:true,\nframe_time:" + std::to_string(c.frame_time) + ",\n"), 0);
    new ov::Splash;
    ov::Object* p_splash = findObject("Splash");
    ASSERT_NE(p_splash, nullptr);
    EXPECT_FLOAT_EQ(p_splash->getVelocity().getX(), -c.speed);
    EXPECT_EQ(p_splash->getVelocity().getY(), 0);
  }
}

// Uses no engine fixture: only the log manager is started, so that the refusal can be read back,
// and flushing puts the line in the file before the log is read.
TEST(SplashWithoutEngineTest, RefusesToRunBeforeTheGameManagerStarts) {
  ovtest::LogFile log;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  ASSERT_EQ(log_manager.startUp(), 0);
  log_manager.setFlush(true);

  EXPECT_EQ(ov::splash(), -1);

  EXPECT_EQ(
      log.messages(),
      (std::vector<std::string>{"splash(): Error! Cannot run splash screen until game manger is started."}));
  EXPECT_EQ(ov::WorldManager::getInstance().getAllObjects(true).getCount(), 0);
  log_manager.shutDown();
}

// The lettering leaves its last five columns blank: the emblem stands there.
TEST(SplashSpritesTest, PicturesFillTheirSpritesAndLeaveRoomForTheEmblem) {
  struct Case {
    std::unique_ptr<ov::Sprite> sprite;
    int frames;
    int width;
    int height;
    ov::Color color;
    int slowdown;
    std::string label;
  };
  Case cases[] = {
      {ov::makeLetteringSprite(), 2, 47, 8, ov::GREEN, 1, "splash"},
      {ov::makeEmblemSprite(), 2, 11, 7, ov::BLUE, 2, "splash-orvik"},
      {ov::makeSmallEmblemSprite(), 1, 9, 6, ov::GREEN, 1, "[Undefined]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ov::Sprite& sprite = *c.sprite;
    ASSERT_EQ(sprite.getFrameCount(), c.frames);
    EXPECT_EQ(sprite.getWidth(), c.width);
    EXPECT_EQ(sprite.getHeight(), c.height);
    EXPECT_EQ(sprite.getColor(), c.color);
    EXPECT_EQ(sprite.getSlowdown(), c.slowdown);
    EXPECT_EQ(sprite.getLabel(), c.label);
    for (int i = 0; i < c.frames; i++) {
      std::string chars = sprite.getFrame(i).getString();
      EXPECT_EQ(chars.size(), static_cast<size_t>(c.width * c.height)) << "frame " << i;
      EXPECT_NE(chars.find_first_not_of(' '), std::string::npos) << "frame " << i;
    }
  }
  EXPECT_NE(cases[0].sprite->getFrame(0).getString(), cases[0].sprite->getFrame(1).getString());
  EXPECT_NE(cases[1].sprite->getFrame(0).getString(), cases[1].sprite->getFrame(1).getString());

  for (int i = 0; i < 2; i++) {
    std::string chars = cases[0].sprite->getFrame(i).getString();
    // Columns 42 to 46 of each row: characters 42 to 46 for row 0, 89 to 93 for row 1.
    for (int row = 0; row < 8; row++)
      EXPECT_EQ(chars.substr(row * 47 + 42, 5), "     ") << "frame " << i << " row " << row;
  }
}

}  // namespace
