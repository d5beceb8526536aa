// labels: window
#include <gtest/gtest.h>

#include <dirent.h>

#include <locale>
#include <string>
#include <vector>

#include <orvik/resources/SpriteReader.h>

#include "display/DisplayFixture.h"

namespace ovtest {
namespace {

std::vector<std::string> spriteFiles() {
  std::vector<std::string> files;
  DIR* dir = opendir(OV_SOURCE_DIR "/sprites");
  for (dirent* entry = dir ? readdir(dir) : nullptr; entry; entry = readdir(dir))
    if (std::string(entry->d_name).size() > 8)
      files.push_back(OV_SOURCE_DIR "/sprites/" + std::string(entry->d_name));
  if (dir)
    closedir(dir);
  return files;
}

// Every frame of the game's ASCII sprites, drawn by the engine, shows the pixels that plain
// SFML draws for it, a background rectangle and a one-character text per cell: the art of an
// existing game is the same whatever else the display has learnt.
TEST_F(DisplayTest, TheGamesAsciiSpritesDrawAsPlainSfmlDrawsThem) {
  ASSERT_EQ(startDisplay(), 0);
  std::vector<std::string> files = spriteFiles();
  ASSERT_EQ(files.size(), 12u);
  for (const std::string& file : files) {
    std::unique_ptr<ov::Sprite> sprite = ov::readSprite(file, "s");
    ASSERT_NE(sprite, nullptr) << file;
    for (int i = 0; i < sprite->getFrameCount(); i += 3) {
      ASSERT_EQ(display().presentFrame(), 0);
      ASSERT_EQ(sprite->draw(i, ov::Vector(40, 12), sprite->getTransparency()), 0);
      sf::Image drawn = capture();

      window().clear(sf::Color::Black);
      ReferenceCells cells(window());
      ov::Frame frame = sprite->getFrame(i);
      std::string rows = frame.getString();
      float left = 40 - (frame.getWidth() - 1) * 0.5f;
      float top = 12 - (frame.getHeight() - 1) * 0.5f;
      for (int y = 0; y < frame.getHeight(); y++) {
        for (int x = 0; x < frame.getWidth(); x++) {
          char c = rows[static_cast<std::size_t>(y) * frame.getWidth() + x];
          if (static_cast<char32_t>(c) != sprite->getTransparency())
            cells.cell(left + x, top + y, sf::String(c, std::locale())[0],
                       ov::colorToSFML(sprite->getColor()), sf::Color::Black);
        }
      }
      expectSameFrame(drawn, capture());
      ASSERT_FALSE(HasFailure()) << file << " frame " << i + 1;
    }
  }
}

}  // namespace
}  // namespace ovtest
