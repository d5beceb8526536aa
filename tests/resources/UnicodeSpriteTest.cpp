/*
 * Loads text sprites through the resource manager and checks how UTF-8 rows, palettes and broken
 * files are handled. Each test joins a header, with or without palette lines, to frame rows, loads
 * the text as sprite "s" and compares the stored frame or the logged messages with literals. Cells
 * and columns count code points, not bytes. A refused file must return -1, name its fault and
 * leave no sprite behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/resources/Sprite.h>

#include "resources/SpriteFixture.h"

namespace {

using ovtest::spriteText;
using Messages = std::vector<std::string>;

const std::string BOX_HEADER = "frames 1\nwidth 3\nheight 3\ncolor cyan\ntransparency ·\nslowdown 2\n";
const std::string BOX_BODY = "┌─┐\n│█│\n└─┘\nend\n";
// Appended to a header, each line gives a key its text colour and, if wanted, a background. The -
// of key g leaves the text colour to the sprite.
const std::string PALETTE = "palette r #ff0000\npalette B #ffffff #000080\npalette g - #203040\n";

class UnicodeSpriteTest : public ovtest::SpriteTest {
 protected:
  /// The messages of the load after the summary, up to the last one.
  Messages failure() const {
    Messages all = loadMessages();
    // Needs at least one logged message, since begin() + 1 on an empty list is out of range.
    return Messages(all.begin() + 1, all.end());
  }
};

TEST_F(UnicodeSpriteTest, ARowHoldsOneCodePointPerCell) {
  ASSERT_EQ(load(spriteText(BOX_HEADER, BOX_BODY), 15), 0);
  ov::Sprite* sprite = resources().getSprite("s");
  ASSERT_NE(sprite, nullptr);
  // Rows are stored end to end without line breaks: nine code points, which are 27 bytes in the
  // UTF-8 string below.
  EXPECT_EQ(sprite->getFrame(0).getCells(), U"┌─┐│█│└─┘");
  EXPECT_EQ(sprite->getFrame(0).getString(), "┌─┐│█│└─┘");
  EXPECT_TRUE(sprite->getFrame(0).getStyles().empty());
  EXPECT_EQ(sprite->getTransparency(), U'·');
  Messages messages = loadMessages();
  EXPECT_EQ(Messages(messages.begin() + 6, messages.end()),
            (Messages{"\tTransparency: ·", "\t       Color: cyan", "Sprite 's' frames:", "Frame 1:", "\t┌─┐",
                      "\t│█│", "\t└─┘", "RM::loadSprite(): Sprite 's' loaded."}));
}

TEST_F(UnicodeSpriteTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  EXPECT_EQ(load("\xEF\xBB\xBF" + spriteText(BOX_HEADER, BOX_BODY)), 0);
}

TEST_F(UnicodeSpriteTest, APaletteGivesEachCellItsColours) {
  ASSERT_EQ(load(spriteText(BOX_HEADER + PALETTE, "┌─┐\n│█│\n└─┘\nrrr\ngBg\nr r\nend\n"), 5), 0);
  // Kept in a local so that the reference to its styles stays valid through the checks below.
  ov::Frame frame = resources().getSprite("s")->getFrame(0);
  const std::vector<ov::CellStyle>& styles = frame.getStyles();
  ASSERT_EQ(styles.size(), 9u);
  const ov::CellStyle red{ov::Rgb(255, 0, 0), std::nullopt, false};
  const ov::CellStyle white_on_navy{ov::Rgb(255, 255, 255), ov::Rgb(0, 0, 128), false};
  const ov::CellStyle sprite_colour_on_slate{std::nullopt, ov::Rgb(0x20, 0x30, 0x40), false};
  // Styles run row by row, at row * 3 + column: 3 is the g that starts the second colour row, 4
  // the B after it, and 7 the space in the third row, which gets a default style.
  EXPECT_EQ(styles[0], red);
  EXPECT_EQ(styles[3], sprite_colour_on_slate);
  EXPECT_EQ(styles[4], white_on_navy);
  EXPECT_EQ(styles[7], ov::CellStyle{});
  Messages messages = loadMessages();
  // The keys are listed as B, g, r, while the file gives them as r, B, g.
  EXPECT_EQ(Messages(messages.begin() + 8, messages.begin() + 12),
            (Messages{"\t     Palette: 3 keys", "\t           B: #ffffff on #000080",
                      "\t           g: the sprite's colour on #203040",
                      "\t           r: #ff0000 on the window's background"}));
}

struct FailureCase {
  const char* name;
  std::string file;
  Messages messages;
};

TEST_F(UnicodeSpriteTest, BrokenTextOrPaletteIsRefusedWithTheLineAndColumn) {
  const std::string not_loaded = "RM::loadSprite(): Sprite 's' not loaded.";
  const FailureCase cases[] = {
      {"Latin-1 byte in a row",
       spriteText(BOX_HEADER, "┌─┐\n│\xE9│\n└─┘\nend\n"),
       {"getLine(): Error! Line 11, column 2: Malformed UTF-8 (0xE9).", not_loaded}},
      {"sequence cut short in the header",
       spriteText("frames 1\nwidth 3\nheight 3\ncolor \xE2\x94\n"),
       {"getLine(): Error! Line 5, column 7: Malformed UTF-8 (0xE2 0x94).", not_loaded}},
      {"a row counted in code points",
       spriteText(BOX_HEADER, "┌─┐\n│██│\n└─┘\nend\n"),
       {"\tError! Line 11: Line length is 4 (frame width is 3).", "\tLine 11: '│██│'",
        "RM::loadSprite(): Error! No frame data to add.", not_loaded}},
      {"a key missing from the palette",
       spriteText(BOX_HEADER + PALETTE, "┌─┐\n│█│\n└─┘\nrrr\ngxg\nrrr\nend\n"),
       {"\tError! Line 17, column 2: 'x' is not in the palette.", "\tLine 17: 'gxg'",
        "RM::loadSprite(): Error! No frame data to add.", not_loaded}},
      {"colour rows missing",
       spriteText(BOX_HEADER + PALETTE, BOX_BODY),
       {"\tError! Line 16, column 1: 'e' is not in the palette.", "\tLine 16: 'end'",
        "RM::loadSprite(): Error! No frame data to add.", not_loaded}},
      {"a colour that is no colour",
       spriteText(BOX_HEADER + "palette r #ff00\n", BOX_BODY),
       {"RM::loadSprite(): Error! Palette line 'palette r #ff00' is not 'palette KEY #RRGGBB [#RRGGBB]'.",
        not_loaded}},
      {"a key of two characters",
       spriteText(BOX_HEADER + "palette rr #ff0000\n", BOX_BODY),
       {"RM::loadSprite(): Error! Palette line 'palette rr #ff0000' is not 'palette KEY #RRGGBB [#RRGGBB]'.",
        not_loaded}},
      {"a key given twice",
       spriteText(BOX_HEADER + "palette █ #ff0000\npalette █ #00ff00\n", BOX_BODY),
       {"RM::loadSprite(): Error! Palette key '█' is given twice.", not_loaded}},
  };
  for (const FailureCase& failure : cases) {
    EXPECT_EQ(load(failure.file), -1) << failure.name;
    // The loop variable hides the method of the same name, hence this->.
    EXPECT_EQ(this->failure(), failure.messages) << failure.name;
    EXPECT_EQ(resources().getSprite("s"), nullptr) << failure.name;
  }
}

}  // namespace
