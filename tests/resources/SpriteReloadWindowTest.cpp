// labels: window
#include <gtest/gtest.h>

#include <string>

#include <SFML/Graphics/Image.hpp>

#include <orvik/core/GameManager.h>
#include <orvik/display/Color.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>

#include "resources/SpriteFixture.h"
#include "screens/ScreensFixture.h"
#include "support/WindowImage.h"

namespace {

/// A 5 x 3 block of '#' in `color`; without its last row's line when `broken`.
std::string block(const std::string& color, bool broken = false) {
  return ovtest::spriteText("frames 1\nwidth 5\nheight 3\ncolor " + color + "\n",
                            broken ? "#####\n#####\nend\n" : "#####\n#####\n#####\nend\n");
}

/// About a second of frames, and the two frames that a drawn frame takes to reach the screen.
const int FRAMES_IN_A_SECOND = 1000 / 33 + 1;
const int PRESENTATION_FRAMES = 2;

class SpriteReloadWindowTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        startEngine("reload_sprites:true,\nfont_file:" OV_FONT_PATH ",\nwindow_title:OrvikReloadTest,\n"), 0);
    path = dir.write("art-spr.txt", block("red"));
    ASSERT_EQ(ov::ResourceManager::getInstance().loadSprite(path, "art"), 0);
    ov::Object* p_art = new ov::Object;
    p_art->setSprite("art");
    p_art->setPosition(ov::Vector(40, 12));
    window_id = static_cast<unsigned long>(ov::DisplayManager::getInstance().getWindow()->getSystemHandle());
  }

  /// Whether the middle of the window, as the X server shows it, holds the block in that colour.
  bool shows(ov::Color color) const {
    sf::Image middle = ovtest::shownImage(window_id, 412, 284, 200, 200);
    return ovtest::countPixels(middle, ov::colorToSFML(color)) > 100;
  }

  std::string path;
  unsigned long window_id = 0;
};

// The game loop runs in the real window while the file changes on disk: an edit shows within
// about a second, a broken edit leaves the art on the screen and tells the artist why, and the
// mended file shows.
TEST_F(SpriteReloadWindowTest, EditsShowInTheRunningGame) {
  enum class Phase { FIRST_ART, EDITED, BROKEN, MENDED, DONE } phase = Phase::FIRST_ART;
  int since = 0;
  int frames_to_show_edit = -1;
  int frames_to_show_mended = -1;
  bool kept_while_broken = true;
  new ovtest::Watcher([&](int step) {
    since++;
    switch (phase) {
      case Phase::FIRST_ART:
        if (shows(ov::RED)) {
          dir.write("art-spr.txt", block("green"));
          phase = Phase::EDITED;
          since = 0;
        }
        break;
      case Phase::EDITED:
        if (shows(ov::GREEN)) {
          frames_to_show_edit = since;
          dir.write("art-spr.txt", block("yellow", true));
          phase = Phase::BROKEN;
          since = 0;
        }
        break;
      case Phase::BROKEN:
        kept_while_broken = kept_while_broken && shows(ov::GREEN) && !shows(ov::YELLOW);
        if (since == 2 * FRAMES_IN_A_SECOND) {
          dir.write("art-spr.txt", block("yellow"));
          phase = Phase::MENDED;
          since = 0;
        }
        break;
      case Phase::MENDED:
        if (shows(ov::YELLOW)) {
          frames_to_show_mended = since;
          phase = Phase::DONE;
        }
        break;
      case Phase::DONE:
        break;
    }
    if (phase == Phase::DONE || step == 10 * FRAMES_IN_A_SECOND)
      ov::GameManager::getInstance().setGameOver(true);
  });

  ov::GameManager::getInstance().run();

  RecordProperty("frames_to_show_edit", frames_to_show_edit);
  RecordProperty("frames_to_show_mended", frames_to_show_mended);
  ASSERT_EQ(phase, Phase::DONE);
  EXPECT_GT(frames_to_show_edit, 0);
  EXPECT_LE(frames_to_show_edit, FRAMES_IN_A_SECOND + PRESENTATION_FRAMES);
  EXPECT_TRUE(kept_while_broken);
  EXPECT_GT(frames_to_show_mended, 0);
  EXPECT_LE(frames_to_show_mended, FRAMES_IN_A_SECOND + PRESENTATION_FRAMES);
  const std::string reloaded = "RM::reloadChangedSprites(): Sprite 'art' reloaded from '" + path + "'.";
  EXPECT_EQ(log.count(reloaded), 2);
  EXPECT_EQ(log.count("RM::reloadChangedSprites(): Sprite 'art' stays as it was."), 1);
  EXPECT_TRUE(log.contains("\tError! Line 10: Line length is 3 (frame width is 5)."));
}

}  // namespace
