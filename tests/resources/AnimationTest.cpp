/*
 * Drives an animation one draw at a time over small sprites built in the tests, and checks the two
 * numbers that carry its state between draws: the frame index and the slowdown count. A draw
 * advances the count, and a full count moves the index on, back to 0 after the last frame. The
 * remaining tests cover what a change of sprite resets, the box, the limits on a sprite's frames,
 * and the text form in which an animation is saved and restored.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/resources/Animation.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sprite.h>

#include "support/Engine.h"

namespace {

class AnimationTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setFlush(true);
  }

  /// A sprite of `count` frames of 5 x 3 characters, frame i made of the digit i.
  static void fill(ov::Sprite& sprite, int count) {
    sprite.setWidth(5);
    sprite.setHeight(3);
    // Fifteen characters fill a 5 x 3 frame, so frame 2 is fifteen times '2'. The character is a
    // digit only for fewer than eleven frames.
    for (int i = 0; i < count; i++)
      ASSERT_EQ(sprite.addFrame(ov::Frame(5, 3, std::string(15, static_cast<char>('0' + i)))), 0);
  }
};

TEST_F(AnimationTest, AdvancesOneFrameEverySlowdownDrawsAndWraps) {
  ov::Sprite sprite(3);
  fill(sprite, 3);
  sprite.setSlowdown(2);
  ov::Animation animation;
  animation.setSprite(&sprite);
  std::vector<int> shown;
  for (int draw = 0; draw < 7; draw++) {
    shown.push_back(animation.getIndex());
    // The frame advances although drawing fails: the count and index do not depend on the result
    // of the draw.
    EXPECT_EQ(animation.draw(ov::Vector(10, 5)), -1) << "headless drawing fails";
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(animation.getIndex(), 0);
  // With slowdown 2 each frame lasts two draws. The seventh is the first of the two on frame 0
  // after the wrap, so one is counted.
  EXPECT_EQ(animation.getSlowdownCount(), 1);
}

TEST_F(AnimationTest, SlowdownZeroOrOneChangesFrameOnEveryDraw) {
  for (int slowdown : {0, 1}) {
    ov::Sprite sprite(2);
    fill(sprite, 2);
    sprite.setSlowdown(slowdown);
    ov::Animation animation;
    animation.setSprite(&sprite);
    std::vector<int> shown;
    for (int draw = 0; draw < 3; draw++) {
      shown.push_back(animation.getIndex());
      animation.draw(ov::Vector(1, 1));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0})) << "slowdown " << slowdown;
  }
}

TEST_F(AnimationTest, AnIndexOrCountAtTheLargestIntEndsTheFrame) {
  // Both may come from attribute text, where a huge number reads as the largest int.
  const int largest = std::numeric_limits<int>::max();
  // The index and count set before a single draw, and the index expected after it.
  struct Case {
    int index;
    int count;
    int next_index;
  };
  // With slowdown 4, a count of 3 becomes 4 and ends the frame. The largest int is past 4 already
  // and must end it too, though adding one to it would overflow. An index of the largest int lies
  // beyond both frames and wraps to 0.
  for (const Case& c : {Case{0, largest, 1}, Case{largest, 3, 0}, Case{largest, largest, 0}}) {
    ov::Sprite sprite(2);
    fill(sprite, 2);
    sprite.setSlowdown(4);
    ov::Animation animation;
    animation.setSprite(&sprite);
    animation.setIndex(c.index);
    animation.setSlowdownCount(c.count);
    animation.draw(ov::Vector(1, 1));
    EXPECT_EQ(animation.getIndex(), c.next_index) << c.index << " " << c.count;
    EXPECT_EQ(animation.getSlowdownCount(), 0) << c.index << " " << c.count;
  }
}

TEST_F(AnimationTest, FrozenAnimationKeepsItsFrame) {
  ov::Sprite sprite(3);
  fill(sprite, 3);
  ov::Animation animation;
  animation.setSprite(&sprite);
  animation.setIndex(2);
  // A count of -1 freezes the animation: draws change neither the index nor the count, so it stays
  // frozen until the count is set again.
  animation.setSlowdownCount(-1);
  for (int draw = 0; draw < 5; draw++)
    animation.draw(ov::Vector(1, 1));
  EXPECT_EQ(animation.getIndex(), 2);
  EXPECT_EQ(animation.getSlowdownCount(), -1);
}

TEST_F(AnimationTest, NewSpriteStartsAtFrameZeroUnderItsLabel) {
  ov::Sprite first(3);
  fill(first, 3);
  first.setLabel("first");
  ov::Animation animation;
  animation.setSprite(&first);
  animation.setIndex(2);
  animation.setSlowdownCount(1);
  ov::Sprite second(1);
  fill(second, 1);
  second.setLabel("second");
  // A new sprite resets the index from 2 to 0, which matters here because the second sprite has
  // only frame 0. The slowdown count of 1 is carried over.
  animation.setSprite(&second);
  EXPECT_EQ(animation.getSprite(), &second);
  EXPECT_EQ(animation.getName(), "second");
  EXPECT_EQ(animation.getIndex(), 0);
  EXPECT_EQ(animation.getSlowdownCount(), 1);
  // Taking the sprite away keeps the last name.
  animation.setSprite(nullptr);
  EXPECT_EQ(animation.getName(), "second");
}

TEST_F(AnimationTest, BoxComesFromTheSpriteOrIsTheDefault) {
  ov::Animation animation;
  // Having no sprite is not a failure: the draw returns 0, while a headless draw with a sprite
  // returns -1.
  EXPECT_EQ(animation.draw(ov::Vector(3, 3)), 0);
  EXPECT_EQ(animation.getBox(), ov::Box(ov::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  ov::Sprite sprite(1);
  fill(sprite, 1);
  animation.setSprite(&sprite);
  // The box is centred on the origin: 5 wide and 3 high puts its corner at (-2.5, -1.5).
  EXPECT_EQ(animation.getBox(), ov::Box(ov::Vector(-2.5f, -1.5f), 5, 3));
}

TEST_F(AnimationTest, SpriteHoldsNoMoreFramesThanItsCapacity) {
  ov::Sprite sprite(2);
  EXPECT_EQ(sprite.addFrame(ov::Frame(1, 1, "a")), 0);
  EXPECT_EQ(sprite.addFrame(ov::Frame(1, 1, "b")), 0);
  EXPECT_EQ(sprite.addFrame(ov::Frame(1, 1, "c")), -1);
  EXPECT_EQ(sprite.getFrameCount(), 2);
  EXPECT_EQ(sprite.getFrame(1).getString(), "b");
  // The two nearest indices outside 0 to 1. Each yields an empty frame, and drawing it succeeds
  // without effect.
  for (int out_of_range : {-1, 2}) {
    EXPECT_EQ(sprite.getFrame(out_of_range).getString(), "");
    EXPECT_EQ(sprite.getFrame(out_of_range).getWidth(), 0);
    EXPECT_EQ(sprite.draw(out_of_range, ov::Vector(1, 1), 0), 0);
  }
}

TEST_F(AnimationTest, HugeCapacityCostsNothingAndNegativeCapacityHoldsNothing) {
  // Space for two billion frames could hardly be reserved up front, so the capacity has to act as
  // a limit checked by addFrame().
  ov::Sprite huge(2000000000);
  EXPECT_EQ(huge.addFrame(ov::Frame(1, 1, "a")), 0);
  ov::Sprite negative(-3);
  EXPECT_EQ(negative.addFrame(ov::Frame(1, 1, "a")), -1);
  EXPECT_EQ(log.messages().back(), "Sprite::Sprite(): Error! Unable to allocate -3 frames.");
}

TEST_F(AnimationTest, WritesItsPairsWhenAskedOrChanged) {
  ov::Animation animation;
  // A new animation counts as changed, so it writes its pairs unasked. Writing clears that state:
  // the next call returns nothing, and so does one that names only another attribute. "ALL" writes
  // them even when nothing has changed.
  EXPECT_EQ(animation.serialize(""), "sprite_name:,sprite_index:0,sprite_slowdown_count:0,");
  EXPECT_EQ(animation.serialize(""), "");
  EXPECT_EQ(animation.serialize("POSITION,"), "");
  animation.setIndex(3);
  EXPECT_EQ(animation.serialize("POSITION,ANIMATION,"),
            "sprite_name:,sprite_index:3,sprite_slowdown_count:0,");
  EXPECT_EQ(animation.serialize("ALL"), "sprite_name:,sprite_index:3,sprite_slowdown_count:0,");
}

TEST_F(AnimationTest, ReadsItsPairsAndLooksTheSpriteUp) {
  ov::Sprite sprite(3);
  fill(sprite, 3);
  sprite.setLabel("knight");
  ov::Animation source;
  source.setSprite(&sprite);
  source.setIndex(2);
  source.setSlowdownCount(-1);
  ov::Animation restored;
  // The sprite was never loaded into the resource manager, so the lookup by name fails. Reading
  // still returns 0 and keeps the name, index and count.
  EXPECT_EQ(restored.deserialize(source.serialize("ALL")), 0);
  EXPECT_EQ(restored.getSprite(), nullptr);
  EXPECT_EQ(restored.getName(), "knight");
  EXPECT_EQ(restored.getIndex(), 2);
  EXPECT_EQ(restored.getSlowdownCount(), -1);
  EXPECT_TRUE(log.contains("RM::getSprite(): Warning! Sprite 'knight' not found."));
  EXPECT_EQ(log.messages().back(), "Animation::Match(): Sprite 'knight' not found");
}

}  // namespace
