/*
 * Runs the built ov-sprite-check program as a child process and compares its exit code and printed
 * lines with the expected ones. check() turns its arguments into a shell command, reads the pipe
 * to the end and returns a ToolRun, so the tests see the tool only from outside. Input files are
 * written to the fixture's temporary folder, sprite text coming from spriteText() and pictures
 * from XpFile::write(). SetUp() needs the binary to exist, so its target must be built before the
 * tests run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <orvik/resources/XpFile.h>

#include "resources/SpriteFixture.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

const std::string TOOL = OV_BINARY_DIR "/bin/ov-sprite-check";

struct ToolRun {
  // Stays -1 when the pipe can't be opened or the child doesn't exit normally, so neither case
  // passes for the 0 or 1 the tests expect.
  int exit_code = -1;
  Lines output;
};

/// Runs the checker on the files and collects its standard output line by line.
ToolRun check(const std::vector<std::string>& files) {
  std::string command = TOOL;
  // Single quotes keep a path with spaces as one argument. The shell removes them, so options such
  // as --help reach the tool unchanged.
  for (const std::string& file : files)
    command += " '" + file + "'";
  ToolRun run;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe)
    return run;
  std::string line;
  // An int is needed here: fgetc returns EOF outside the range of byte values, and a char could
  // mistake byte 0xFF for it.
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
    if (c == '\n') {
      run.output.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // pclose waits for the child and returns a wait status, which has to be unpacked before it can
  // be compared with an exit code.
  int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class SpriteCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing binary gives this
    // hint instead of a row of mismatches.
    ASSERT_TRUE(std::ifstream(TOOL).good()) << "build the ov-sprite-check target first";
  }

  ovtest::TempDir dir;
};

TEST_F(SpriteCheckTest, PrintsEveryLevelOfAGoodFileAndSucceeds) {
  std::string file = dir.write("knight-spr.txt", ovtest::spriteText());
  ToolRun run = check({file});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            (Lines{"RM::loadSprite(): Loading sprite '" + file + "'.",
                   "RM::loadSprite(): Opened file '" + file + "'.", "\t      Frames: 2", "\t       Width: 3",
                   "\t      Height: 2", "\t    Slowdown: 4", "\tTransparency: #", "\t       Color: red",
                   "Sprite 'knight' frames:", "Frame 1:", "\t/o\\", "\t#I#", "Frame 2:", "\t\\o/", "\t#I#",
                   "RM::loadSprite(): Sprite 'knight' loaded."}));
}

TEST_F(SpriteCheckTest, LabelDropsFoldersAndTheSpriteSuffix) {
  const std::string sprite = ovtest::spriteText("frames 1\nwidth 1\nheight 1\n", "x\nend\n");
  const struct {
    std::string name;
    // The suffix goes once and from the end: "ghost-spr.txt" loses "-spr.txt", "sister.txt" loses
    // just ".txt", and "old-spr.txt.txt" keeps its inner "-spr.txt".
    std::string label;
  } cases[] = {{"ghost-spr.txt", "ghost"},
               {"sister.txt", "sister"},
               {"regent", "regent"},
               {"old-spr.txt.txt", "old-spr.txt"}};
  for (const auto& c : cases) {
    ToolRun run = check({dir.write(c.name, sprite)});
    ASSERT_FALSE(run.output.empty()) << c.name;
    EXPECT_EQ(run.output.back(), "RM::loadSprite(): Sprite '" + c.label + "' loaded.");
  }
}

TEST_F(SpriteCheckTest, AnyFailedFileFailsTheRunAndWarningsAreShown) {
  // The header leaves out the optional keys, so this file loads with warnings; its third output
  // line is the one about 'color'.
  std::string good = dir.write("good-spr.txt", ovtest::spriteText("frames 2\nwidth 3\nheight 2\n"));
  std::string bad = dir.write("bad-spr.txt", ovtest::spriteText(ovtest::EXAMPLE_HEADER, "/o\\\n"));
  ToolRun run = check({good, bad});
  EXPECT_EQ(run.exit_code, 1);
  Lines expected_tail{"RM::loadSprite(): Loading sprite '" + bad + "'.",
                      "RM::loadSprite(): Opened file '" + bad + "'.",
                      "\t      Frames: 2",
                      "\t       Width: 3",
                      "\t      Height: 2",
                      "\t    Slowdown: 4",
                      "\tTransparency: #",
                      "\t       Color: red",
                      "\tError! Line 11: No more frame data.",
                      "RM::loadSprite(): Error! No frame data to add.",
                      "RM::loadSprite(): Sprite 'bad' not loaded."};
  // Guards the iterator subtraction below, which would step before the start of a shorter output.
  ASSERT_GE(run.output.size(), expected_tail.size());
  EXPECT_EQ(Lines(run.output.end() - expected_tail.size(), run.output.end()), expected_tail);
  EXPECT_EQ(run.output[2], "RM::loadSprite(): Warning! No 'color' in header.");
  // The same file alone gives 0, so warnings don't fail a run and the 1 above came from the bad
  // file.
  EXPECT_EQ(check({good}).exit_code, 0);
  std::string no_version = dir.write("old-spr.txt", ovtest::spriteText(ovtest::EXAMPLE_HEADER, ovtest::EXAMPLE_BODY, ""));
  ToolRun footerless = check({no_version});
  EXPECT_EQ(footerless.exit_code, 1);
  EXPECT_EQ(Lines(footerless.output.end() - 2, footerless.output.end()),
            (Lines{"RM::loadSprite(): Error! Missing 'version' in FOOTER (line 18).",
                   "RM::loadSprite(): Sprite 'old' not loaded."}))
      << "an empty footer names the line it lacks";
  EXPECT_EQ(check({dir.file("absent-spr.txt")}).exit_code, 1);
  EXPECT_EQ(check({}).exit_code, 1);
}

TEST_F(SpriteCheckTest, AnswersHelpAndVersionWithoutReadingAFile) {
  ToolRun help = check({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  ASSERT_FALSE(help.output.empty());
  EXPECT_EQ(help.output[0], "Usage: ov-sprite-check FILE...");
  ToolRun version = check({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  ASSERT_EQ(version.output.size(), 1u);
  // regex_match must cover the whole line, so extra text after the two numbers fails.
  EXPECT_TRUE(std::regex_match(version.output[0], std::regex(R"(ov-sprite-check \d+\.\d+)")))
      << version.output[0];
}

// A folder, even one named like a picture, is named as one, and the run goes on to the next
// file and fails.
TEST_F(SpriteCheckTest, AFolderIsNamedAsAFolder) {
  std::string good = dir.write("good-spr.txt", ovtest::spriteText());
  for (const std::string name : {"art", "castle.xp", "walk.xpa"}) {
    std::string folder = dir.file(name);
    std::filesystem::create_directory(folder);
    ToolRun run = check({folder, good});
    EXPECT_EQ(run.exit_code, 1) << name;
    ASSERT_GE(run.output.size(), 3u) << name;
    EXPECT_EQ(run.output[1], "RM::loadSprite(): Error! Cannot open file '" + folder + "' (Is a directory).");
    EXPECT_EQ(run.output.back(), "RM::loadSprite(): Sprite 'good' loaded.");
  }
}

// The checker reports what the extensions add: a sprite's palette, a picture's version, layers
// and size, and every fault of a picture.
TEST_F(SpriteCheckTest, ReportsPalettesAndRexPaintPictures) {
  // The width counts characters, not bytes: the block takes three bytes in UTF-8 yet fills a row
  // of width 1. The row after it holds the palette key.
  std::string palette = dir.write(
      "box-spr.txt", ovtest::spriteText("frames 1\nwidth 1\nheight 1\npalette r #ff0000\n", "█\nr\nend\n"));
  ToolRun run = check({palette});
  EXPECT_EQ(run.exit_code, 0);
  auto palette_line = std::find(run.output.begin(), run.output.end(), "\t     Palette: 1 keys");
  ASSERT_NE(palette_line, run.output.end());
  EXPECT_EQ(*(palette_line + 1), "\t           r: #ff0000 on the window's background");

  ov::XpFile picture;
  ov::XpFile::Layer layer;
  layer.width = 2;
  layer.height = 1;
  // A layer holds width times height cells, here 2 x 1. The three equal layers still make a single
  // frame in the report below.
  layer.cells.resize(2);
  picture.layers = {layer, layer, layer};
  std::string good = dir.write("castle.xp", picture.write());
  run = check({good});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            (Lines{"RM::loadSprite(): Loading sprite '" + good + "'.",
                   "RM::loadSprite(): Opened file '" + good + "'.", "\t     Version: -1", "\t      Layers: 3",
                   "\t      Frames: 1", "\t       Width: 2", "\t      Height: 1", "\t    Slowdown: 0",
                   "RM::loadSprite(): Sprite 'castle' loaded."}));

  // The first 20 bytes are enough to open as a picture but stop before the gzip data is complete.
  std::string cut = dir.write("cut.xp", picture.write().substr(0, 20));
  run = check({cut});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(Lines(run.output.end() - 2, run.output.end()),
            (Lines{"RM::loadSprite(): Error! REXPaint file '" + cut + "': the gzip data ends early.",
                   "RM::loadSprite(): Sprite 'cut' not loaded."}));
}

}  // namespace
