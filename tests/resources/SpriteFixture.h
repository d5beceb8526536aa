#ifndef OV_TEST_SPRITE_FIXTURE_H
#define OV_TEST_SPRITE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/resources/ResourceManager.h>

#include "support/Engine.h"

namespace ovtest {

/// The sections of a two-frame red sprite, 3 wide and 2 high, '#' transparent, slowdown 4.
const std::string EXAMPLE_HEADER = "frames 2\nwidth 3\nheight 2\ncolor red\ntransparency #\nslowdown 4\n";
const std::string EXAMPLE_BODY = "/o\\\n#I#\nend\n\\o/\n#I#\nend\n";
const std::string EXAMPLE_FOOTER = "version 1\n";

/// A sprite file made of the three sections' lines, each section between its tags.
inline std::string spriteText(const std::string& header = EXAMPLE_HEADER,
                              const std::string& body = EXAMPLE_BODY,
                              const std::string& footer = EXAMPLE_FOOTER) {
  return "<HEADER>\n" + header + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\n" + footer +
         "</FOOTER>\n";
}

/// A started headless engine whose log is flushed line by line, with sprite files written to
/// the test's folder and loaded through the resource manager.
class SpriteTest : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setFlush(true);
  }

  ov::ResourceManager& resources() { return ov::ResourceManager::getInstance(); }

  /// Writes `contents` as a sprite file and loads it under `label` with the log at `level`.
  int load(const std::string& contents, int level = 0, const std::string& label = "s") {
    sprite_path = dir.write("s-spr.txt", contents);
    ov::LogManager::getInstance().setLogLevel(level);
    int result = resources().loadSprite(sprite_path, label);
    ov::LogManager::getInstance().setLogLevel(0);
    return result;
  }

  /// The messages from the last "Loading sprite" line on, the sprite file's path written FILE.
  std::vector<std::string> loadMessages() const {
    std::vector<std::string> all = log.messages();
    size_t first = all.size();
    for (size_t i = 0; i < all.size(); i++)
      if (all[i].rfind("RM::loadSprite(): Loading sprite", 0) == 0)
        first = i;
    std::vector<std::string> result;
    for (size_t i = first; i < all.size(); i++) {
      std::string message = all[i];
      size_t at = message.find(sprite_path);
      if (!sprite_path.empty() && at != std::string::npos)
        message.replace(at, sprite_path.size(), "FILE");
      result.push_back(message);
    }
    return result;
  }

  std::string sprite_path;
};

}  // namespace ovtest

#endif
