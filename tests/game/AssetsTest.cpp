/*
 * Loads the game's sprites, sounds and music through the resource manager and checks them in two
 * ways. One test raises the log level, loads everything, looks up assets by label and then scans
 * the log for complaints. The other measures the sprites against the view and the battle layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sprite.h>

#include "GameFixture.h"

namespace {

const char* const SCREENS[] = {"gamestart", "exp1", "exp2", "battlecomplete", "gameover", "victory"};
const char* const ENEMIES[] = {"knight", "confidant", "father", "sister", "regent"};

class AssetsTest : public ovtest::GameTest {};

TEST_F(AssetsTest, EveryAssetLoadsWithoutAWarning) {
  ASSERT_EQ(startEngine(), 0);
  // Has to precede loadResources(), since messages above the current level are not logged while
  // the files are read.
  ov::LogManager::getInstance().setLogLevel(10);
  loadResources();
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  for (const char* label : SCREENS)
    EXPECT_NE(resources.getSprite(label), nullptr) << label;
  for (const char* label : ENEMIES)
    EXPECT_NE(resources.getSprite(label), nullptr) << label;
  EXPECT_NE(resources.getSprite("princess"), nullptr);
  for (const char* label : {"damage", "battlecomplete", "gameover"})
    EXPECT_NE(resources.getSound(label), nullptr) << label;
  EXPECT_NE(resources.getMusic("gamestart"), nullptr);
  // Guards the scan below, which would find nothing wrong in a log that lacked the loader's
  // messages.
  ASSERT_TRUE(log.contains("RM::loadMusic(): Music 'gamestart' successfully loaded."))
      << "the reader's levelled warnings must reach the log too";
  for (const std::string& message : log.messages()) {
    EXPECT_EQ(message.find("Warning"), std::string::npos) << message;
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;
  }
}

// Characters stand at rows 16 (the regent 11) with their captions six rows below, the
// princess at column 20 and her enemy at column 60; the screens are centred on the view.
TEST_F(AssetsTest, PicturesFitTheLayout) {
  startHeadless();
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  ov::Box view = ov::WorldManager::getInstance().getView();
  for (const char* label : SCREENS) {
    ov::Sprite* p_sprite = resources.getSprite(label);
    ASSERT_NE(p_sprite, nullptr) << label;
    EXPECT_LE(p_sprite->getWidth(), view.getHorizontal()) << label;
    EXPECT_LE(p_sprite->getHeight(), view.getVertical() - 2) << label;
  }
  ov::Sprite* p_princess = resources.getSprite("princess");
  ASSERT_NE(p_princess, nullptr);
  // A picture 11 rows high centred on row 16 covers rows 11 to 21, just clear of the caption on
  // row 22.
  EXPECT_LE(p_princess->getHeight(), 11);
  for (const char* label : ENEMIES) {
    ov::Sprite* p_enemy = resources.getSprite(label);
    ASSERT_NE(p_enemy, nullptr) << label;
    EXPECT_LE(p_enemy->getHeight(), 11) << label << " reaches its caption";
    // Dividing by 2.0 keeps the half cell of odd widths. Touching edges fail too: widths 30 and 50
    // both give 35.
    EXPECT_LT(20 + p_princess->getWidth() / 2.0, 60 - p_enemy->getWidth() / 2.0)
        << label << " overlaps the princess";
    EXPECT_LE(60 + p_enemy->getWidth() / 2.0, view.getHorizontal()) << label;
  }
}

}  // namespace
