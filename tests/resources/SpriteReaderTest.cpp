/*
 * Loads sprite files through the resource manager and checks the resulting sprite, the return
 * value and the exact log messages. Each test builds its text with spriteText(), often changing
 * one place with replaced(), and passes it to the fixture's load(), which writes the file and sets
 * the log level for that one call. loadMessages() then returns what was logged from the latest
 * "Loading sprite" line on, so it must be called before the next load. The last test feeds
 * randomly damaged files and checks only that every load ends in a reported success or failure.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <orvik/resources/Sprite.h>

#include "resources/SpriteFixture.h"

namespace {

using ovtest::EXAMPLE_BODY;
using ovtest::EXAMPLE_FOOTER;
using ovtest::EXAMPLE_HEADER;
using ovtest::spriteText;
using Messages = std::vector<std::string>;

// loadMessages() puts FILE in place of the temporary path, so these lines can be constants.
const std::string LOADING = "RM::loadSprite(): Loading sprite 'FILE'.";
const std::string OPENED = "RM::loadSprite(): Opened file 'FILE'.";
// 's' is the label load() uses when none is given; tests that pass their own label can't use this
// line.
const std::string NOT_LOADED = "RM::loadSprite(): Sprite 's' not loaded.";

class SpriteReaderTest : public ovtest::SpriteTest {};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Changes the first occurrence only, so a row found in both frames is altered just in the first.
  // The text must contain `from`: otherwise find gives npos and replace throws std::out_of_range.
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST_F(SpriteReaderTest, ExampleFileLoadsWithEveryField) {
  // Level 15 also brings out the dump of the frames' rows, which level 5 in a later test does not
  // show.
  ASSERT_EQ(load(spriteText(), 15), 0);
  ov::Sprite* sprite = resources().getSprite("s");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFrameCount(), 2);
  EXPECT_EQ(sprite->getWidth(), 3);
  EXPECT_EQ(sprite->getHeight(), 2);
  EXPECT_EQ(sprite->getColor(), ov::RED);
  EXPECT_EQ(sprite->getTransparency(), '#');
  EXPECT_EQ(sprite->getSlowdown(), 4);
  EXPECT_EQ(sprite->getLabel(), "s");
  // getString() joins the rows without separators, so a 3 x 2 frame gives six characters, the
  // first three being the top row.
  EXPECT_EQ(sprite->getFrame(0).getString(), "/o\\#I#");
  EXPECT_EQ(sprite->getFrame(1).getString(), "\\o/#I#");
  EXPECT_EQ(sprite->getFrame(1).getWidth(), 3);
  EXPECT_EQ(sprite->getFrame(1).getHeight(), 2);
  EXPECT_EQ(loadMessages(),
            (Messages{LOADING, OPENED, "\t      Frames: 2", "\t       Width: 3", "\t      Height: 2",
                      "\t    Slowdown: 4", "\tTransparency: #", "\t       Color: red",
                      "Sprite 's' frames:", "Frame 1:", "\t/o\\", "\t#I#", "Frame 2:", "\t\\o/", "\t#I#",
                      "RM::loadSprite(): Sprite 's' loaded."}));
}

TEST_F(SpriteReaderTest, AtTheDefaultLevelOnlyTheUnlevelledLinesAreWritten) {
  ASSERT_EQ(load(spriteText()), 0);
  EXPECT_EQ(loadMessages(), (Messages{LOADING, "RM::loadSprite(): Sprite 's' loaded."}));
}

TEST_F(SpriteReaderTest, AbsentOptionalKeysWarnAndTakeTheirDefaults) {
  ASSERT_EQ(load(spriteText("frames 2\nwidth 3\nheight 2\n"), 5), 0);
  ov::Sprite* sprite = resources().getSprite("s");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getColor(), ov::WHITE);
  // Zero stands for no transparent character, which the log prints as "(none)".
  EXPECT_EQ(sprite->getTransparency(), 0);
  EXPECT_EQ(sprite->getSlowdown(), 0);
  EXPECT_EQ(loadMessages(),
            (Messages{LOADING, OPENED, "RM::loadSprite(): Warning! No 'color' in header.",
                      "RM::loadSprite(): Warning! No 'transparency' in header.",
                      "RM::loadSprite(): Warning! No 'slowdown' in header.", "\t      Frames: 2",
                      "\t       Width: 3", "\t      Height: 2", "\t    Slowdown: 0", "\tTransparency: (none)",
                      "\t       Color: default", "RM::loadSprite(): Sprite 's' loaded."}));
}

TEST_F(SpriteReaderTest, RepeatedKeysAndLeftOverLinesWarnButLoad) {
  // Keys match by prefix, so "widths 3" also counts as a width, and the later line wins. The
  // body's rows are 3 wide, so the load would fail if the 5 were kept.
  std::string header = "frames 2\nwidth 5\nwidths 3\nheight 2\nauthor me\n";
  ASSERT_EQ(load(spriteText(header, EXAMPLE_BODY, "version 1\nnote hi\n"), 1), 0);
  EXPECT_EQ(resources().getSprite("s")->getWidth(), 3);
  EXPECT_EQ(loadMessages(),
            (Messages{LOADING, OPENED, "matchLineInt(): Warning! 'widths 3' matches multiple lines.",
                      "RM::loadSprite(): Warning! Unused HEADER lines:", "\t'author me'",
                      "RM::loadSprite(): Warning! Unused FOOTER lines:", "\t'note hi'",
                      "RM::loadSprite(): Sprite 's' loaded."}));
}

// The transparency is one character: a longer value still loads, with its first character
// transparent, and the warning says so.
TEST_F(SpriteReaderTest, ATransparencyOfMoreThanOneCharacterWarns) {
  ASSERT_EQ(load(spriteText("frames 2\nwidth 3\nheight 2\ntransparency \u00b7\u00b7\n")), 0);
  // The value is a whole code point: the middle dot takes two bytes in UTF-8, and comparing a
  // single byte would not match.
  EXPECT_EQ(resources().getSprite("s")->getTransparency(), U'\u00b7');
  EXPECT_EQ(loadMessages(), (Messages{LOADING,
                                      "RM::loadSprite(): Warning! Transparency '\u00b7\u00b7' is more than one "
                                      "character; only '\u00b7' is transparent.",
                                      "RM::loadSprite(): Sprite 's' loaded."}));
}

// One damaged file. `expected` holds only the messages between LOADING and NOT_LOADED, which the
// loop adds around them; a case at level 1 must list OPENED itself.
struct FailureCase {
  const char* name;
  std::string contents;
  int level;
  Messages expected;
};

TEST_F(SpriteReaderTest, EveryFailureLogsItsMessagesAndLoadsNothing) {
  const std::string extra_frame = EXAMPLE_BODY + "/o\\\n#I#\nend\n";
  const FailureCase cases[] = {
      {"empty file",
       "",
       0,
       {"getLine(): Error! Unexpected end of file.",
        "readData(): Error line 1! Expected '<HEADER>', have ''."}},
      {"tag in lower case",
       replaced(spriteText(), "<HEADER>", "<header>"),
       0,
       {"readData(): Error line 1! Expected '<HEADER>', have '<header>'."}},
      {"no line feed after the last line",
       spriteText().substr(0, spriteText().size() - 1),
       0,
       {"getLine(): Error! Unexpected end of file.", "readData(): Error! Never encountered '</FOOTER>'."}},
      {"blank line between sections",
       replaced(spriteText(), "<BODY>", "\n<BODY>"),
       0,
       {"readData(): Error line 9! Expected '<BODY>', have ''."}},
      {"empty line inside the header",
       replaced(spriteText(), "height 2\n", "height 2\n\n"),
       0,
       {"readData(): Error! Never encountered '</HEADER>'."}},
      {"missing width",
       replaced(spriteText(), "width 3\n", ""),
       0,
       {"RM::loadSprite(): Error! Missing 'width' in header."}},
      {"frames of -1 count as absent",
       replaced(spriteText(), "frames 2", "frames -1"),
       0,
       {"RM::loadSprite(): Error! Missing 'frames' in header."}},
      {"row one character short",
       replaced(spriteText(), "#I#\nend\n\\o/", "#I\nend\n\\o/"),
       0,
       {"\tError! Line 11: Line length is 2 (frame width is 3).", "\tLine 11: '#I'",
        "RM::loadSprite(): Error! No frame data to add."}},
      {"left-over header lines still count",
       spriteText(EXAMPLE_HEADER + "author me\n", replaced(EXAMPLE_BODY, "#I#", "#I")),
       0,
       {"\tError! Line 12: Line length is 2 (frame width is 3).", "\tLine 12: '#I'",
        "RM::loadSprite(): Error! No frame data to add."}},
      {"frame not closed by end",
       spriteText(EXAMPLE_HEADER, replaced(EXAMPLE_BODY, "end", "fin")),
       0,
       {"\tError! Line 12: Expected 'end'.", "\tLine 12: 'fin'",
        "RM::loadSprite(): Error! No frame data to add."}},
      {"one frame more than claimed",
       spriteText(EXAMPLE_HEADER, extra_frame),
       1,
       {OPENED, "RM::loadSprite(): Error! Extra BODY:", "\tline 16: /o\\", "\tline 17: #I#",
        "\tline 18: end"}},
      {"more frames claimed than the file holds",
       replaced(spriteText(), "frames 2", "frames 3"),
       0,
       {"\tError! Line 16: No more frame data.", "RM::loadSprite(): Error! No frame data to add."}},
      {"huge frame count",
       replaced(spriteText(), "frames 2", "frames 2000000000"),
       0,
       {"\tError! Line 16: No more frame data.", "RM::loadSprite(): Error! No frame data to add."}},
      {"huge height",
       replaced(spriteText(), "height 2", "height 2000000000"),
       0,
       {"\tError! Line 16: No more frame data.", "RM::loadSprite(): Error! No frame data to add."}},
      {"width beyond int",
       replaced(spriteText(), "width 3", "width 99999999999"),
       0,
       {"\tError! Line 10: Line length is 3 (frame width is 2147483647).", "\tLine 10: '/o\\'",
        "RM::loadSprite(): Error! No frame data to add."}},
      {"negative frame count",
       replaced(spriteText(), "frames 2", "frames -5"),
       1,
       {OPENED, "Sprite::Sprite(): Error! Unable to allocate -5 frames.",
        "RM::loadSprite(): Error! Extra BODY:", "\tline 10: /o\\", "\tline 11: #I#", "\tline 12: end",
        "\tline 13: \\o/", "\tline 14: #I#", "\tline 15: end"}},
      {"empty header",
       spriteText(""),
       0,
       {"RM::loadSprite(): Error! Missing 'frames' in header."}},
      {"empty body",
       spriteText(EXAMPLE_HEADER, ""),
       0,
       {"\tError! Line 10: No more frame data.", "RM::loadSprite(): Error! No frame data to add."}},
      {"no frames claimed and none there",
       spriteText(replaced(EXAMPLE_HEADER, "frames 2", "frames 0"), ""),
       0,
       {"RM::loadSprite(): Error! No frame data to add."}},
      {"colour with a capital",
       replaced(spriteText(), "color red", "color Red"),
       0,
       {"RM::loadSprite(): Error! Unrecognized color 'Red'.",
        "  Valid colors are: black, red, green, yellow,",
        "                    blue, magenta, cyan and white."}},
      {"footer without version",
       spriteText(EXAMPLE_HEADER, EXAMPLE_BODY, "author me\n"),
       0,
       {"RM::loadSprite(): Error! Missing 'version' in FOOTER (line 18)."}},
      {"empty footer",
       spriteText(EXAMPLE_HEADER, EXAMPLE_BODY, ""),
       0,
       {"RM::loadSprite(): Error! Missing 'version' in FOOTER (line 18)."}},
  };
  for (const FailureCase& failure : cases) {
    // All cases share the same source lines, so the trace is what names the failing one. The
    // checks are EXPECTs, and the remaining cases still run.
    SCOPED_TRACE(failure.name);
    EXPECT_EQ(load(failure.contents, failure.level), -1);
    Messages expected{LOADING};
    expected.insert(expected.end(), failure.expected.begin(), failure.expected.end());
    expected.push_back(NOT_LOADED);
    EXPECT_EQ(loadMessages(), expected);
  }
}

TEST_F(SpriteReaderTest, CarriageReturnLineEndsReadLikeLineFeeds) {
  std::string crlf;
  for (char c : spriteText()) {
    // The carriage return goes in before the line feed is copied, turning each "\n" into "\r\n".
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  // Separate labels keep both sprites in the resource manager, so their frames can be compared at
  // the end.
  ASSERT_EQ(load(spriteText(), 15, "lf"), 0);
  Messages lf_messages = loadMessages();
  ASSERT_EQ(load(crlf, 15, "crlf"), 0);
  Messages crlf_messages = loadMessages();
  // The label is the one difference allowed between the two logs. The find is needed because
  // replaced() throws on a message that lacks it.
  for (std::string& message : crlf_messages)
    if (message.find("'crlf'") != std::string::npos)
      message = replaced(message, "'crlf'", "'lf'");
  EXPECT_EQ(crlf_messages, lf_messages);
  ov::Sprite* lf = resources().getSprite("lf");
  ov::Sprite* cr = resources().getSprite("crlf");
  ASSERT_NE(cr, nullptr);
  for (int i = 0; i < 2; i++)
    EXPECT_EQ(cr->getFrame(i).getString(), lf->getFrame(i).getString());
}

TEST_F(SpriteReaderTest, AnyBytesEitherLoadOrFailWithMessages) {
  const std::string example = spriteText();
  // The literal contains a zero byte, so it needs an explicit length; without one the string would
  // end after "\n\r".
  const std::string alphabet = std::string("\n\r\0 #end</>HEADERBODYFOOTERframes-9", 33);
  // A fixed seed gives the same 400 files on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  int loaded = 0;
  int failed = 0;
  for (int round = 0; round < 400; round++) {
    std::string contents = example;
    int edits = 1 + static_cast<int>(random() % 4);
    // An erase or a cut can leave nothing, and the next round's modulo by a size of zero would be
    // undefined.
    for (int e = 0; e < edits && !contents.empty(); e++) {
      size_t at = random() % contents.size();
      switch (random() % 4) {
        case 0:
          contents[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          // Removes 1 to 8 bytes; near the end, erase stops at the last one.
          contents.erase(at, 1 + random() % 8);
          break;
        case 2:
          contents.insert(at, 1, static_cast<char>(random() % 256));
          break;
        default:
          // Cuts the file off at this point; position 0 leaves an empty file.
          contents.resize(at);
          break;
      }
    }
    int result = load(contents, 0, "fuzz");
    ASSERT_TRUE(result == 0 || result == -1) << contents;
    (result == 0 ? loaded : failed)++;
  }
  // log.count looks back over all the rounds, unlike loadMessages(). Matching totals mean that
  // each load wrote the closing line that fits its return value.
  EXPECT_EQ(log.count("RM::loadSprite(): Sprite 'fuzz' loaded."), loaded);
  EXPECT_EQ(log.count("RM::loadSprite(): Sprite 'fuzz' not loaded."), failed);
  // Shows that the edits did damage some files; without a failure, the error paths would not have
  // been exercised.
  EXPECT_GT(failed, 0);
}

}  // namespace
