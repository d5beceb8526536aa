/*
 * Loads small sprite files through the resource manager and checks what it holds afterwards,
 * mostly by looking labels up and comparing the last lines of the log. The tests cover the limit
 * on sprites, repeated labels, failed loads, and starting and shutting down. The manager is a
 * single shared instance that has to be started before it loads anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/resources/Sprite.h>

#include "resources/SpriteFixture.h"

namespace {

using Messages = std::vector<std::string>;

class ResourceManagerTest : public ovtest::SpriteTest {
 protected:
  std::string tinySprite() {
    // One frame of one character, the smallest contents these tests use. Its frame count of 1 also
    // tells it apart from the default sprite text, which has two frames.
    return dir.write("tiny-spr.txt", ovtest::spriteText("frames 1\nwidth 1\nheight 1\n", "x\nend\n"));
  }
};

TEST_F(ResourceManagerTest, HoldsAThousandSpritesAndRefusesTheNext) {
  std::string file = tinySprite();
  // The same file is loaded each time under labels "s0" to "s999", so only the number of sprites
  // can cause the refusal that follows.
  for (int i = 0; i < ov::MAX_SPRITES; i++)
    ASSERT_EQ(resources().loadSprite(file, "s" + std::to_string(i)), 0) << i;
  EXPECT_EQ(resources().loadSprite(file, "extra"), -1);
  Messages all = log.messages();
  ASSERT_GE(all.size(), 3u);
  // No "Loading sprite" line appears for 'extra': the limit is checked before the load is
  // announced.
  EXPECT_EQ(Messages(all.end() - 3, all.end()),
            (Messages{"RM::loadSprite(): Sprite 's999' loaded.",
                      "RM::loadSprite(): Error! Cannot add more Sprites (max is 1000).",
                      "RM::loadSprite(): Sprite 'extra' not loaded."}));
  EXPECT_EQ(resources().getSprite("s999")->getFrame(0).getString(), "x");
  EXPECT_EQ(resources().getSprite("extra"), nullptr);
}

TEST_F(ResourceManagerTest, LookupFindsTheFirstExactLabel) {
  ASSERT_EQ(load(ovtest::spriteText(), 0, "hero"), 0);
  ASSERT_EQ(resources().loadSprite(tinySprite(), "hero"), 0);
  ov::Sprite* hero = resources().getSprite("hero");
  ASSERT_NE(hero, nullptr);
  // The sprite loaded second under this label has one frame, so a count of 2 identifies the first.
  EXPECT_EQ(hero->getFrameCount(), 2) << "the first sprite loaded under the label";
  EXPECT_EQ(resources().getSprite("HERO"), nullptr);
  EXPECT_EQ(log.messages().back(), "RM::getSprite(): Warning! Sprite 'HERO' not found.");
}

TEST_F(ResourceManagerTest, LookupsAreLoggedAtLevelFive) {
  ov::LogManager::getInstance().setLogLevel(5);
  resources().getSprite("a");
  resources().getSound("b");
  resources().getMusic("c");
  Messages all = log.messages();
  ASSERT_GE(all.size(), 6u);
  // Each of the three lookups writes two lines, the search and its failure, which makes the last
  // six.
  EXPECT_EQ(
      Messages(all.end() - 6, all.end()),
      (Messages{"RM::getSprite(): Looking for sprite 'a'.", "RM::getSprite(): Warning! Sprite 'a' not found.",
                "RM::getSound(): Looking for sound 'b'.", "RM::getSound(): Warning! Sound 'b' not found.",
                "RM::getMusic(): Looking for music 'c'.", "RM::getMusic(): Warning! Music 'c' not found."}));
}

TEST_F(ResourceManagerTest, FailedLoadLeavesTheSpritesAsTheyWere) {
  std::string missing = dir.file("missing-spr.txt");
  EXPECT_EQ(resources().loadSprite(missing, "ghost"), -1);
  Messages all = log.messages();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(Messages(all.end() - 3, all.end()),
            (Messages{"RM::loadSprite(): Loading sprite '" + missing + "'.",
                      "RM::loadSprite(): Error! Cannot open file '" + missing + "'.",
                      "RM::loadSprite(): Sprite 'ghost' not loaded."}));
  // Here the failure lies in the contents and not in opening the file. A sprite that fails while
  // being read must not be found under its label either.
  EXPECT_EQ(load(ovtest::spriteText(ovtest::EXAMPLE_HEADER, "/o\\\n"), 0, "ghost"), -1);
  EXPECT_EQ(resources().getSprite("ghost"), nullptr);
}

TEST_F(ResourceManagerTest, StartingTwiceKeepsEverythingAndShutDownEmptiesTheSprites) {
  ASSERT_EQ(load(ovtest::spriteText(), 0, "hero"), 0);
  // A second start returns 0 and leaves the loaded sprites alone.
  EXPECT_EQ(resources().startUp(), 0);
  EXPECT_EQ(log.messages().back(), "RM::startUp(): Already started.");
  EXPECT_NE(resources().getSprite("hero"), nullptr);

  resources().shutDown();
  EXPECT_FALSE(resources().isStarted());
  EXPECT_EQ(resources().loadSprite(tinySprite(), "late"), -1);
  EXPECT_EQ(log.messages().back(), "ResourceManager not started!");
  // Whether the manager is started is checked before the file is looked at, so these names need no
  // files behind them.
  EXPECT_EQ(resources().loadSound("any.wav", "late"), -1);
  EXPECT_EQ(log.messages().back(), "ResourceManager not started!");
  EXPECT_EQ(resources().loadMusic("any.ogg", "late"), -1);
  EXPECT_EQ(log.messages().back(), "ResourceManager not started!");
  // Lookups may still be made after the shutdown. They find nothing, because the sprites are gone.
  EXPECT_EQ(resources().getSprite("hero"), nullptr);
  // A manager that was shut down can be started again.
  EXPECT_EQ(resources().startUp(), 0);
}

}  // namespace
