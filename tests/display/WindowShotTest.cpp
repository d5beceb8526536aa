// labels: window
#include <gtest/gtest.h>

#include <string>

#include <SFML/Graphics/Image.hpp>

#include "display/DisplayFixture.h"
#include "support/Command.h"
#include "support/TempDir.h"
#include "support/WindowImage.h"

namespace {

using WindowShotTest = ovtest::DisplayTest;

// ov-window-shot saves the part of a window that is on the screen: a 1024 x 768 window moved to
// (1000, 900) of the 1280 x 1024 screen shows 280 x 124 pixels of its blue background, and a
// window entirely off the screen is reported, not saved.
TEST_F(WindowShotTest, SavesThePartOfAWindowOnTheScreen) {
  ASSERT_EQ(startDisplay("window_background_color:blue,"), 0);
  unsigned long id = display().getInputWindow()->getSystemHandle();
  ovtest::XInput x(id);
  ovtest::TempDir dir;
  const std::string shot = OV_BINARY_DIR "/bin/ov-window-shot " + std::to_string(id) + " ";

  ASSERT_TRUE(x.moveWindow(1000, 900));
  display().presentFrame();
  display().presentFrame();
  ovtest::CommandResult saved = ovtest::runCommand(shot + dir.file("corner.png"));
  ASSERT_EQ(saved.status, 0) << saved.output;
  sf::Image image;
  ASSERT_TRUE(image.loadFromFile(dir.file("corner.png")));
  EXPECT_EQ(image.getSize(), sf::Vector2u(280, 124));
  EXPECT_EQ(ovtest::countPixels(image, sf::Color::Blue), 280 * 124);

  ASSERT_TRUE(x.moveWindow(1300, 0));
  ovtest::CommandResult off_screen = ovtest::runCommand(shot + dir.file("none.png"));
  EXPECT_EQ(off_screen.status, 1);
  EXPECT_NE(off_screen.output.find("could not be read"), std::string::npos) << off_screen.output;
}

}  // namespace
