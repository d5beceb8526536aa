#ifndef OV_TEST_DISPLAY_FIXTURE_H
#define OV_TEST_DISPLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "core/Config.h"
#include "core/LogManager.h"
#include "display/DisplayManager.h"
#include "support/LogFile.h"

namespace ovtest {

/// Starts the log (flushing every line) and the display manager on their own, with the
/// configuration items given and the test font; stops both after the test.
class DisplayTest : public ::testing::Test {
 protected:
  ~DisplayTest() override {
    ov::DisplayManager& display_manager = ov::DisplayManager::getInstance();
    if (display_manager.isStarted() || display_manager.getWindow())
      display_manager.shutDown();
    ov::LogManager::getInstance().shutDown();
  }

  /// Loads the configuration items ("key:value,", taking precedence over the test font)
  /// and starts the log.
  void startLog(const std::string& items = "") {
    ov::Config::getInstance().loadConfig(items + "font_file:" OV_FONT_PATH ",");
    ov::LogManager& log_manager = ov::LogManager::getInstance();
    ASSERT_EQ(log_manager.startUp(), 0);
    log_manager.setFlush(true);
  }

  /// The display manager's start-up result, the log started first.
  int startDisplay(const std::string& items = "") {
    startLog(items);
    return display().startUp();
  }

  ov::DisplayManager& display() { return ov::DisplayManager::getInstance(); }

  sf::RenderWindow& window() { return *display().getWindow(); }

  /// The frame drawn so far, read back from the window before it is presented.
  sf::Image capture() {
    sf::Texture texture;
    texture.create(window().getSize().x, window().getSize().y);
    texture.update(window());
    return texture.copyToImage();
  }

  LogFile log;
};

/// The smallest rectangle holding every pixel of `image` that differs from `background`;
/// an empty rectangle when there is none.
inline sf::IntRect drawnBounds(const sf::Image& image, sf::Color background) {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  for (unsigned y = 0; y < image.getSize().y; y++) {
    for (unsigned x = 0; x < image.getSize().x; x++) {
      if (image.getPixel(x, y) == background)
        continue;
      left = std::min(left, static_cast<int>(x));
      top = std::min(top, static_cast<int>(y));
      right = std::max(right, static_cast<int>(x));
      bottom = std::max(bottom, static_cast<int>(y));
    }
  }
  if (right < 0)
    return sf::IntRect();
  return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace ovtest

#endif
