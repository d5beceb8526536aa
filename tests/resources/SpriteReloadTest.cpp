#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <orvik/core/GameManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/XpFile.h>
#include <orvik/world/Object.h>

#include "resources/SpriteFixture.h"
#include "support/Command.h"

namespace {

using Lines = std::vector<std::string>;
using ovtest::spriteText;

const std::string THREE_FRAMES =
    spriteText("frames 3\nwidth 3\nheight 2\ncolor red\n", "aaa\naaa\nend\nbbb\nbbb\nend\nccc\nccc\nend\n");
const std::string ONE_WIDE_FRAME =
    spriteText("frames 1\nwidth 5\nheight 3\ncolor green\n", "ddddd\nd   d\nddddd\nend\n");
/// A row one character short.
const std::string BROKEN =
    spriteText("frames 1\nwidth 5\nheight 3\ncolor green\n", "ddddd\nd   \nddddd\nend\n");

class SpriteReloadTest : public ovtest::EngineTest {
 protected:
  void SetUp() override { start("headless:true,\nreload_sprites:true,\n"); }

  void start(const std::string& config) {
    ASSERT_EQ(startEngine(config), 0);
    path = dir.write("knight-spr.txt", THREE_FRAMES);
    ASSERT_EQ(resources().loadSprite(path, "knight"), 0);
    sprite = resources().getSprite("knight");
  }

  static ov::ResourceManager& resources() { return ov::ResourceManager::getInstance(); }

  /// A second later, the game loop's look at the files; the log's messages it wrote.
  Lines lookASecondLater() {
    size_t before = log.messages().size();
    time.advance(1000000);
    resources().reloadChangedSprites();
    Lines all = log.messages();
    return Lines(all.begin() + static_cast<long>(before), all.end());
  }

  void edit(const std::string& contents) const { dir.write("knight-spr.txt", contents); }

  /// What ov-sprite-check prints about the sprite file as it is now.
  Lines checkerOutput() const {
    std::istringstream output(ovtest::runCommand(OV_BINARY_DIR "/bin/ov-sprite-check '" + path + "'").output);
    Lines lines;
    for (std::string line; std::getline(output, line);)
      lines.push_back(line);
    return lines;
  }

  Lines reloaded() const {
    return {"RM::reloadChangedSprites(): Sprite 'knight' reloaded from '" + path + "'."};
  }

  std::string path;
  ov::Sprite* sprite = nullptr;
};

// Objects keep their pointer to the sprite; what it points at becomes the new art. An index
// past the new frames comes back within them, and a box that was the sprite's follows its size.
TEST_F(SpriteReloadTest, AnEditThatReadsReplacesTheSpriteInPlace) {
  ov::Object* on_last_frame = new ov::Object;
  on_last_frame->setSprite("knight");
  ov::Animation animation = on_last_frame->getAnimation();
  animation.setIndex(2);
  on_last_frame->setAnimation(animation);
  ov::Object* own_box = new ov::Object;
  own_box->setSprite("knight");
  ov::Box chosen(ov::Vector(-1, -1), 2, 2);
  own_box->setBox(chosen);
  edit(ONE_WIDE_FRAME);

  time.advance(900000);
  resources().reloadChangedSprites();
  EXPECT_EQ(sprite->getFrameCount(), 3) << "not a second yet since the files were last looked at";

  EXPECT_EQ(lookASecondLater(), reloaded()) << "one line, naming the file";
  EXPECT_EQ(resources().getSprite("knight"), sprite);
  EXPECT_EQ(sprite->getFrameCount(), 1);
  EXPECT_EQ(sprite->getFrame(0).getString(), "dddddd   dddddd");
  EXPECT_EQ(sprite->getColor(), ov::GREEN);
  EXPECT_EQ(sprite->getLabel(), "knight");
  EXPECT_EQ(on_last_frame->getAnimation().getSprite(), sprite);
  EXPECT_EQ(on_last_frame->getAnimation().getIndex(), 0);
  EXPECT_EQ(on_last_frame->getBox(), ov::Box(ov::Vector(-2.5f, -1.5f), 5, 3));
  EXPECT_EQ(own_box->getBox(), chosen);

  EXPECT_EQ(lookASecondLater(), Lines{}) << "an unchanged file is not read again";
}

// The artist sees the mistake as the checker shows it, once, and the game keeps the art it
// had; the edit that mends it shows.
TEST_F(SpriteReloadTest, ABrokenEditKeepsTheSpriteAndLogsWhatTheCheckerPrints) {
  edit(BROKEN);
  Lines expected = checkerOutput();
  ASSERT_GT(expected.size(), 3u);
  expected.push_back("RM::reloadChangedSprites(): Sprite 'knight' stays as it was.");

  EXPECT_EQ(lookASecondLater(), expected);
  EXPECT_EQ(sprite->getFrameCount(), 3);
  EXPECT_EQ(sprite->getFrame(2).getString(), "cccccc");
  EXPECT_EQ(lookASecondLater(), Lines{}) << "reported once";

  edit(ONE_WIDE_FRAME);
  EXPECT_EQ(lookASecondLater(), reloaded());
  EXPECT_EQ(sprite->getFrameCount(), 1);
}

// An editor that is still writing leaves a file that ends early. It is read again at the next
// look, and reported only when it has stayed the same in between.
TEST_F(SpriteReloadTest, AFileCutShortIsTriedAgainAtTheNextLook) {
  edit(ONE_WIDE_FRAME.substr(0, ONE_WIDE_FRAME.size() / 2));
  EXPECT_EQ(lookASecondLater(), Lines{});
  edit(ONE_WIDE_FRAME);
  EXPECT_EQ(lookASecondLater(), reloaded());

  std::string cut = THREE_FRAMES.substr(0, THREE_FRAMES.size() - 1);
  edit(cut);
  EXPECT_EQ(lookASecondLater(), Lines{});
  Lines expected = checkerOutput();
  expected.push_back("RM::reloadChangedSprites(): Sprite 'knight' stays as it was.");
  EXPECT_EQ(lookASecondLater(), expected) << "still cut short a second later: a mistake";
  EXPECT_EQ(sprite->getFrameCount(), 1);
}

// Files are compared by their stamp (where, when and how long), never read to find out: a
// change that keeps all three goes unseen until the file is written again.
TEST_F(SpriteReloadTest, OnlyFilesWhoseStampChangedAreRead) {
  namespace fs = std::filesystem;
  fs::file_time_type written = fs::last_write_time(path);
  std::string same_size = THREE_FRAMES;
  same_size.replace(same_size.find("aaa\naaa"), 7, "AAA\nAAA");
  edit(same_size);
  fs::last_write_time(path, written);
  EXPECT_EQ(lookASecondLater(), Lines{});
  EXPECT_EQ(sprite->getFrame(0).getString(), "aaaaaa");

  fs::last_write_time(path, written + std::chrono::seconds(1));
  EXPECT_EQ(lookASecondLater(), reloaded());
  EXPECT_EQ(sprite->getFrame(0).getString(), "AAAAAA");
}

TEST_F(SpriteReloadTest, AFileThatGoesAwayIsReportedOnceAndWatchedForItsReturn) {
  std::filesystem::remove(path);
  EXPECT_EQ(lookASecondLater(), Lines{"RM::reloadChangedSprites(): Warning! Sprite file '" + path +
                                      "' is gone; sprite 'knight' stays as it was."});
  EXPECT_EQ(lookASecondLater(), Lines{});
  EXPECT_EQ(sprite->getFrameCount(), 3);

  edit(ONE_WIDE_FRAME);
  EXPECT_EQ(lookASecondLater(), reloaded());
}

TEST_F(SpriteReloadTest, WithoutTheKeyNoFileIsLookedAt) {
  ov::GameManager::getInstance().shutDown();
  start("headless:true,\nreload_sprites:false,\n");
  edit(ONE_WIDE_FRAME);
  EXPECT_EQ(lookASecondLater(), Lines{});
  EXPECT_EQ(sprite->getFrameCount(), 3);
}

}  // namespace

namespace {

ov::XpFile oneCellPicture(uint32_t glyph) {
  ov::XpFile picture;
  ov::XpFile::Layer layer;
  layer.width = 1;
  layer.height = 1;
  layer.cells = {{glyph, ov::Rgb(255, 255, 255), ov::Rgb(0, 0, 0)}};
  picture.layers = {layer};
  return picture;
}

// A REXPaint sprite follows its picture, and a list sprite each picture it names and the list
// itself; a picture being written, cut short, is tried again at the next look.
TEST_F(SpriteReloadTest, RexPaintPicturesAndTheirListsAreReloadedToo) {
  std::string picture = dir.write("tree.xp", oneCellPicture(5).write());
  dir.write("walk-0.xp", oneCellPicture('a').write());
  std::string list = dir.write("walk.xpa", "walk-0.xp\n");
  ASSERT_EQ(resources().loadSprite(picture, "tree"), 0);
  ASSERT_EQ(resources().loadSprite(list, "walk"), 0);
  ov::Sprite* tree = resources().getSprite("tree");
  ov::Sprite* walk = resources().getSprite("walk");

  std::string bigger = oneCellPicture(6).write();
  dir.write("tree.xp", bigger.substr(0, bigger.size() / 2));
  EXPECT_EQ(lookASecondLater(), Lines{}) << "cut short: tried again at the next look";
  dir.write("tree.xp", bigger);
  EXPECT_EQ(lookASecondLater(),
            Lines{"RM::reloadChangedSprites(): Sprite 'tree' reloaded from '" + picture + "'."});
  EXPECT_EQ(tree->getFrame(0).getCells(), U"♠");

  dir.write("walk-0.xp", oneCellPicture('b').write());
  EXPECT_EQ(lookASecondLater(),
            Lines{"RM::reloadChangedSprites(): Sprite 'walk' reloaded from '" + list + "'."});
  EXPECT_EQ(walk->getFrame(0).getCells(), U"b");
  dir.write("walk-1.xp", oneCellPicture('c').write());
  dir.write("walk.xpa", "slowdown 2\nwalk-0.xp\nwalk-1.xp\n");
  EXPECT_EQ(lookASecondLater(),
            Lines{"RM::reloadChangedSprites(): Sprite 'walk' reloaded from '" + list + "'."});
  EXPECT_EQ(walk->getFrameCount(), 2);
  dir.write("walk-1.xp", oneCellPicture('d').write());
  EXPECT_EQ(lookASecondLater(),
            Lines{"RM::reloadChangedSprites(): Sprite 'walk' reloaded from '" + list + "'."});
  EXPECT_EQ(walk->getFrame(1).getCells(), U"d");
}

// A picture or a sprite file replaced by a folder or a FIFO is refused with its reason, at once,
// and the game goes on with the sprite it had.
TEST_F(SpriteReloadTest, AFileReplacedByAFolderOrAFifoKeepsItsSprite) {
  namespace fs = std::filesystem;
  std::string picture = dir.write("tree.xp", oneCellPicture(5).write());
  ASSERT_EQ(resources().loadSprite(picture, "tree"), 0);
  const std::pair<std::string, std::string> sprites[] = {{path, "knight"}, {picture, "tree"}};
  const std::pair<std::function<void(const std::string&)>, std::string> kinds[] = {
      {[](const std::string& file) { fs::create_directory(file); }, "Is a directory"},
      {[](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "Is a FIFO, not a regular file"},
  };
  for (const auto& [make, reason] : kinds) {
    Lines expected;
    for (const auto& [file, label] : sprites) {
      fs::remove(file);
      make(file);
      expected.insert(expected.end(),
                      {"RM::loadSprite(): Loading sprite '" + file + "'.",
                       "RM::loadSprite(): Error! Cannot open file '" + file + "' (" + reason + ").",
                       "RM::loadSprite(): Sprite '" + label + "' not loaded.",
                       "RM::reloadChangedSprites(): Sprite '" + label + "' stays as it was."});
    }
    EXPECT_EQ(lookASecondLater(), expected) << reason;
    EXPECT_EQ(sprite->getFrameCount(), 3);
    EXPECT_EQ(resources().getSprite("tree")->getFrame(0).getCells(), U"♣");
  }
  fs::remove(path);
  edit(ONE_WIDE_FRAME);
  EXPECT_EQ(lookASecondLater(), reloaded());
}

}  // namespace
