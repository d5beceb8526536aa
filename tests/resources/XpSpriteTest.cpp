/*
 * Checks the loading of REXPaint pictures (.xp) and of lists that join several pictures into one
 * sprite (.xpa). Pictures are built in memory as layers and serialised with write(), while damaged
 * ones are put together byte by byte and packed with gzip(). Either way the bytes go to a file in
 * the test's directory, are loaded as sprite "s", and the sprite or the exact log is compared.
 * Refused input must return -1 and log one fault between the opening and closing messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/resources/CodePage437.h>
#include <orvik/resources/Sprite.h>
#include <orvik/resources/XpFile.h>
#include <orvik/resources/XpReader.h>

#include "resources/SpriteFixture.h"

namespace {

using Messages = std::vector<std::string>;
using ov::Rgb;
using ov::XpFile;

const Rgb GOLD(230, 190, 40);
const Rgb NAVY(10, 20, 90);
const Rgb GREY(128, 128, 128);

/// A layer of the given size whose every cell is transparent.
XpFile::Layer emptyLayer(int width, int height) {
  XpFile::Layer layer;
  layer.width = width;
  layer.height = height;
  // The cast comes before the multiplication, so the product is computed as size_t and not as int.
  layer.cells.resize(static_cast<std::size_t>(width) * height);
  return layer;
}

XpFile::Cell& cellAt(XpFile::Layer& layer, int x, int y) {
  // Cells are stored column by column, unlike the frames made from them: in a layer of 3 x 2, cell
  // (2, 1) is at 2 * 2 + 1 = 5. Neither coordinate is checked against the layer's size.
  return layer.cells[static_cast<std::size_t>(x) * layer.height + y];
}

/// Two layers of 3 x 2: the bottom one a grey shade (CP437 176) on navy everywhere but its
/// top right cell; the top one a gold double-line corner (201) at the top left and a smiling
/// face (1) at the bottom right, the rest transparent.
XpFile picture() {
  XpFile file;
  XpFile::Layer bottom = emptyLayer(3, 2);
  for (XpFile::Cell& cell : bottom.cells)
    cell = XpFile::Cell{176, GREY, NAVY};
  // The background colour alone marks a cell as transparent; this one keeps its glyph 176, yet
  // must not show it.
  cellAt(bottom, 2, 0).background = XpFile::TRANSPARENT;
  XpFile::Layer top = emptyLayer(3, 2);
  cellAt(top, 0, 0) = XpFile::Cell{201, GOLD, NAVY};
  cellAt(top, 2, 1) = XpFile::Cell{1, GOLD, GREY};
  // The order matters: the first layer is the lowest, and later ones cover it.
  file.layers = {bottom, top};
  return file;
}

class XpSpriteTest : public ovtest::SpriteTest {
 protected:
  // Writes the bytes under the given name and loads that file. The log level applies to this load
  // only and is set back to 0 afterwards, so a test that wants the picture's details in the log
  // has to pass a higher one.
  int loadXp(const std::string& name, const std::string& bytes, int level = 0) {
    sprite_path = dir.write(name, bytes);
    ov::LogManager::getInstance().setLogLevel(level);
    int result = resources().loadSprite(sprite_path, "s");
    ov::LogManager::getInstance().setLogLevel(0);
    return result;
  }
};

TEST_F(XpSpriteTest, LayersMergeTopOverBottomWithTheirGlyphsAndColours) {
  ASSERT_EQ(loadXp("s.xp", picture().write(), 5), 0);
  ov::Sprite* sprite = resources().getSprite("s");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFrameCount(), 1);
  EXPECT_EQ(sprite->getWidth(), 3);
  EXPECT_EQ(sprite->getHeight(), 2);
  ov::Frame frame = sprite->getFrame(0);
  // The frame reads row by row. The corner and the face come from the top layer, the shades show
  // through from the bottom one, and the third cell, transparent in both layers, becomes a space.
  EXPECT_EQ(frame.getCells(), U"╔░ ░░☺");
  const std::vector<ov::CellStyle>& styles = frame.getStyles();
  ASSERT_EQ(styles.size(), 6u);
  EXPECT_EQ(styles[0], (ov::CellStyle{GOLD, NAVY, false}));
  EXPECT_EQ(styles[1], (ov::CellStyle{GREY, NAVY, false}));
  EXPECT_TRUE(styles[2].transparent);
  // A covering cell brings its own background too: grey here, not the navy of the layer below.
  EXPECT_EQ(styles[5], (ov::CellStyle{GOLD, GREY, false}));
  EXPECT_EQ(loadMessages(),
            (Messages{"RM::loadSprite(): Loading sprite 'FILE'.", "RM::loadSprite(): Opened file 'FILE'.",
                      "\t     Version: -1", "\t      Layers: 2", "\t      Frames: 1", "\t       Width: 3",
                      "\t      Height: 2", "\t    Slowdown: 0", "RM::loadSprite(): Sprite 's' loaded."}));
}

TEST_F(XpSpriteTest, CodePage437MapsToItsUnicodeCharacters) {
  // Codes 1, 31 and 127 must give the code page's pictures, not control characters, and code 0
  // gives a space.
  const std::pair<unsigned, char32_t> glyphs[] = {
      {0, U' '},   {1, U'☺'},   {31, U'▼'},  {'A', U'A'}, {127, U'⌂'}, {130, U'é'},
      {176, U'░'}, {179, U'│'}, {196, U'─'}, {219, U'█'}, {224, U'α'}, {255, U'\u00A0'},
  };
  for (auto [code, code_point] : glyphs)
    EXPECT_EQ(ov::codePage437ToUnicode(code), code_point) << code;
  // Zero stands for a code outside the page. It cannot be confused with a real result, as even
  // code 0 maps to a space.
  EXPECT_EQ(ov::codePage437ToUnicode(256), 0u);
}

struct FaultCase {
  const char* name;
  std::string bytes;
  std::string fault;
};

/// The uncompressed bytes of a picture: version -1, then the numbers given.
std::string raw(const std::vector<int32_t>& numbers) {
  std::string bytes;
  for (int32_t number : std::vector<int32_t>{-1})
    bytes.append(reinterpret_cast<const char*>(&number), 4);
  // Each number takes four bytes in the machine's own byte order, so raw({1, 2, 2}) is 16 bytes
  // long with the version in front.
  for (int32_t number : numbers)
    bytes.append(reinterpret_cast<const char*>(&number), 4);
  return bytes;
}

std::string oneCell(uint32_t glyph) {
  // A cell is ten bytes: four for the glyph, then two colours of three bytes each.
  std::string cell(reinterpret_cast<const char*>(&glyph), 4);
  return cell + std::string("\x10\x20\x30\x01\x02\x03", 6);
}

TEST_F(XpSpriteTest, EveryFaultIsNamedAndNothingLoads) {
  const std::string good = picture().write();
  XpFile ten_layers;
  ten_layers.layers.assign(10, emptyLayer(1, 1));
  XpFile unequal = picture();
  unequal.layers[1] = emptyLayer(2, 2);
  // Taking eight bytes off the end removes just the gzip checksum and length, and the file must
  // still be refused. The pictures of 0 x 5 and 2000 x 2000 hold no cells at all, so their size
  // has to be judged before any cell is read; 2000 x 2000 passes the limit on each side but makes
  // 4000000 cells.
  const FaultCase cases[] = {
      {"not gzip", "just text", "bad gzip data (incorrect header check)"},
      {"empty file", "", "the gzip data ends early"},
      {"gzip cut short", good.substr(0, good.size() / 2), "the gzip data ends early"},
      {"gzip without its trailer", good.substr(0, good.size() - 8), "the gzip data ends early"},
      {"no layer count", XpFile::gzip(raw({})), "the data ends before the layer count"},
      {"no layers", XpFile::gzip(raw({0})), "0 layers; REXPaint keeps 1 to 9"},
      {"ten layers", ten_layers.write(), "10 layers; REXPaint keeps 1 to 9"},
      {"no layer size", XpFile::gzip(raw({1, 3})), "the data ends before the size of layer 1"},
      {"fewer cells than the size", XpFile::gzip(raw({1, 2, 2}) + oneCell(65) + oneCell(66)),
       "the data ends in layer 1, after 2 of its 4 cells"},
      {"more data than the size", XpFile::gzip(raw({1, 1, 1}) + oneCell(65) + "x"),
       "the data goes on after the last layer"},
      {"a layer of no width", XpFile::gzip(raw({1, 0, 5})),
       "layer 1 is 0 x 5 cells; each side must be 1 to 2000, and a layer at most 1000000 cells"},
      {"a layer too large", XpFile::gzip(raw({1, 2000, 2000})),
       "layer 1 is 2000 x 2000 cells; each side must be 1 to 2000, and a layer at most 1000000 cells"},
      {"layers of two sizes", unequal.write(), "layer 2 is 2 x 2 cells, layer 1 3 x 2"},
      {"a glyph beyond code page 437", XpFile::gzip(raw({1, 1, 1}) + oneCell(300)),
       "glyph 300 of layer 1 at column 1, row 1 is not in code page 437"},
  };
  for (const FaultCase& fault : cases) {
    EXPECT_EQ(loadXp("s.xp", fault.bytes), -1) << fault.name;
    // The table holds only the middle of the message; the file's name and the final full stop are
    // added here.
    EXPECT_EQ(loadMessages(), (Messages{"RM::loadSprite(): Loading sprite 'FILE'.",
                                        "RM::loadSprite(): Error! REXPaint file 'FILE': " + fault.fault + ".",
                                        "RM::loadSprite(): Sprite 's' not loaded."}))
        << fault.name;
    EXPECT_EQ(resources().getSprite("s"), nullptr) << fault.name;
  }
}

TEST_F(XpSpriteTest, AListMakesOneFrameOfEachPictureWithItsSlowdown) {
  XpFile second = picture();
  // Glyph 187 is the opposite corner, so the second frame can be told from the first.
  cellAt(second.layers[1], 0, 0).glyph = 187;
  dir.write("walk-0.xp", picture().write());
  dir.write("walk-1.xp", second.write());
  // The slowdown line may stand between pictures and makes no frame. The names are found in the
  // directory of the list.
  ASSERT_EQ(loadXp("s.xpa", "walk-0.xp\nslowdown 3\nwalk-1.xp\n"), 0);
  ov::Sprite* sprite = resources().getSprite("s");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFrameCount(), 2);
  EXPECT_EQ(sprite->getSlowdown(), 3);
  EXPECT_EQ(sprite->getFrame(1).getCells(), U"╗░ ░░☺");
}

TEST_F(XpSpriteTest, AListRefusesWhatItCannotMakeFrames) {
  XpFile small;
  small.layers = {emptyLayer(1, 1)};
  dir.write("a.xp", picture().write());
  dir.write("b.xp", small.write());
  // Frames and lines are counted from 1. No notes.txt is written: the entry is refused for its
  // name, before any file is looked for.
  const std::pair<std::string, std::string> cases[] = {
      {"a.xp\nb.xp\n", "RM::loadSprite(): Error! Frame 2 is 1 x 1, frame 1 3 x 2."},
      {"a.xp\nmissing.xp\n", "RM::loadSprite(): Error! Cannot open file '" + dir.path() + "/missing.xp'."},
      {"a.xp\nnotes.txt\n",
       "RM::loadSprite(): Error! Line 2: 'notes.txt' is neither 'slowdown N' nor a '.xp' file."},
      {"slowdown 2\n", "RM::loadSprite(): Error! No '.xp' file listed."},
  };
  for (const auto& [list, fault] : cases) {
    EXPECT_EQ(loadXp("s.xpa", list), -1) << list;
    EXPECT_EQ(loadMessages(), (Messages{"RM::loadSprite(): Loading sprite 'FILE'.", fault,
                                        "RM::loadSprite(): Sprite 's' not loaded."}))
        << list;
  }
}

// A list may name one picture many times: what it makes is bounded by its frames and by its
// cells in all, not by the size of the list or of the pictures' files.
TEST_F(XpSpriteTest, AListRefusesMoreFramesOrCellsThanItMayMake) {
  XpFile large;
  // A layer of 1000 x 1000 has exactly the 1000000 cells that one layer may hold.
  large.layers = {emptyLayer(1000, 1000)};
  for (XpFile::Cell& cell : large.layers[0].cells)
    cell = XpFile::Cell{'#', GOLD, NAVY};
  dir.write("large.xp", large.write());
  XpFile small;
  small.layers = {emptyLayer(1, 1)};
  small.layers[0].cells[0] = XpFile::Cell{'o', GOLD, NAVY};
  dir.write("small.xp", small.write());
  std::string many_large;
  // 400 entries stay below the limit of 1000 frames, so the limit on cells must stop the list, at
  // frame 5 with 5 * 1000000 cells.
  for (int i = 0; i < 400; i++)
    many_large += "large.xp\n";
  std::string many_small;
  // The <= adds one entry more than the limit. With one cell per picture, the limit on cells is
  // far away.
  for (int i = 0; i <= ov::XpReader::MAX_LIST_FRAMES; i++)
    many_small += "small.xp\n";
  const std::pair<std::string, std::string> cases[] = {
      {many_large,
       "RM::loadSprite(): Error! The frames listed up to frame 5 hold 5000000 cells; a list makes at most "
       "4000000."},
      {many_small, "RM::loadSprite(): Error! A list makes at most 1000 frames."},
  };
  for (const auto& [list, fault] : cases) {
    EXPECT_EQ(loadXp("s.xpa", list), -1);
    EXPECT_EQ(loadMessages(), (Messages{"RM::loadSprite(): Loading sprite 'FILE'.", fault,
                                        "RM::loadSprite(): Sprite 's' not loaded."}));
  }
  // Each entry is 9 characters with its line break, so this keeps four: 4000000 cells, exactly the
  // limit, which is still allowed.
  EXPECT_EQ(loadXp("s.xpa", many_large.substr(0, 4 * 9)), 0) << "four of the largest pictures make a sprite";
}

}  // namespace
