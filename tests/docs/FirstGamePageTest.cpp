// labels: install audio window
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Text.h"
#include "support/Wave.h"

namespace {

namespace fs = std::filesystem;
using ovtest::linesOf;
using ovtest::readFile;
using Lines = std::vector<std::string>;

/// A block of the page that a caption marks with its stage: a file of the project, the
/// commands to run in the project's folder, or what the commands print.
struct Block {
  int stage;
  std::string kind;  // the file's path, "commands" or "output"
  std::string text;
};

/// The marked blocks of a page, in page order. A caption is a line of its own,
/// "**Stage N · `path`**", "**Stage N · commands**" or "**Stage N · output**", and its
/// block the fenced code block that follows it, a blank line between them at most.
std::vector<Block> markedBlocks(const std::string& page) {
  const std::regex caption(R"(^\*\*Stage ([0-9]+) · (`([^`]+)`|commands|output)\*\*$)");
  std::vector<Block> blocks;
  std::istringstream lines(page);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch found;
    if (!std::regex_match(line, found, caption))
      continue;
    Block block{std::stoi(found[1]), found[3].matched ? found[3].str() : found[2].str(), ""};
    std::getline(lines, line);
    if (line.empty())
      std::getline(lines, line);
    EXPECT_EQ(line.rfind("```", 0), 0u) << "a code block follows the caption of " << block.kind;
    while (std::getline(lines, line) && line != "```")
      block.text += line + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

/// The text of the one block of that kind, whatever its stage; empty when there is none.
std::string only(const std::vector<Block>& blocks, const std::string& kind) {
  std::string text;
  for (const Block& block : blocks)
    if (block.kind == kind)
      text = block.text;
  return text;
}

/// A reader following the page: a home folder with the engine installed in ~/orvik, and the
/// project's folder ~/first-game, where each stage's files replace the earlier ones.
class FirstGamePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = home.path() + "/first-game";
    fs::create_directories(project);
    ovtest::CommandResult install = ovtest::runCommand("cmake --install " OV_BINARY_DIR
                                                       " --component engine --prefix " + home.path() + "/orvik");
    ASSERT_EQ(install.status, 0) << install.output;
    setenv("ALSOFT_CONF", ovtest::waveDeviceConfig(scratch, scratch.file("mix.wav")).c_str(), 1);
  }

  void TearDown() override { unsetenv("ALSOFT_CONF"); }

  void writeFiles(const std::vector<Block>& blocks, int stage) {
    for (const Block& block : blocks)
      if (block.stage == stage && block.kind != "commands" && block.kind != "output") {
        fs::path path = fs::path(project) / block.kind;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << block.text;
      }
  }

  /// Runs the commands of the earlier stages quietly, as the reader did before, then those of
  /// `stage`, in the project's folder with the reader's home; what the last ones printed.
  ovtest::CommandResult runCommands(const std::vector<Block>& blocks, int stage) {
    std::string script = "set -e\n";
    for (const Block& block : blocks)
      if (block.kind == "commands" && block.stage < stage)
        script += "{\n" + block.text + "} >/dev/null\n";
    for (const Block& block : blocks)
      if (block.kind == "commands" && block.stage == stage)
        script += block.text;
    std::string file = scratch.write("stage.sh", script);
    return ovtest::runCommand("cd " + project + " && HOME=" + home.path() +
                              " CMAKE_BUILD_PARALLEL_LEVEL=2 bash " + file + " 2>&1");
  }

  /// Plays the program with the page's record and the configuration `config`, from the
  /// project's folder; the program's log.
  Lines play(const std::string& record, const std::string& config) {
    ovtest::LogFile log;
    std::string replay = scratch.write("demo.rec", record);
    std::string settings = scratch.write("config.txt", config);
    ovtest::CommandResult run = ovtest::runCommand("cd " + project + " && ORVIK_CONFIG=" + settings +
                                                   " ORVIK_REPLAY=" + replay + " ./build/first-game");
    EXPECT_EQ(run.status, 0) << run.output;
    return log.engineMessages();
  }

  ovtest::TempDir home;
  ovtest::TempDir scratch;
  std::string project;
};

/// The game's lines ("Hero | ...") of a log, and whether it has errors or warnings.
Lines heroLines(const Lines& messages) {
  Lines lines;
  for (const std::string& message : messages)
    if (message.rfind("Hero | ", 0) == 0)
      lines.push_back(message);
  return lines;
}

void expectCleanRun(const Lines& messages) {
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  for (const std::string& message : messages)
    EXPECT_TRUE(message.find("Error") == std::string::npos && message.find("Warning!") == std::string::npos)
        << message;
}

// Each stage of docs/first-game.md, typed as the page shows it into one project folder, builds
// against the installed engine and plays the page's record without a window: the first two
// stages until the record ends, the later ones until the last coin, as the page's output says,
// and the fourth with the coins' sound. The page's own commands of the last stage print that
// output. The finished game also plays the record in its window, with the page's configuration
// and font.
TEST_F(FirstGamePageTest, EveryStageBuildsAndPlaysAsThePageSays) {
  std::vector<Block> blocks = markedBlocks(readFile(OV_SOURCE_DIR "/docs/first-game.md"));
  std::map<int, int> per_stage;
  for (const Block& block : blocks)
    per_stage[block.stage]++;
  ASSERT_EQ(per_stage.size(), 5u) << "five stages";
  const std::string record = only(blocks, "demo.rec");
  const Lines coins = linesOf(only(blocks, "output"));
  ASSERT_FALSE(record.empty());
  ASSERT_EQ(coins.size(), 4u);

  for (const auto& [stage, count] : per_stage) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    writeFiles(blocks, stage);
    ovtest::CommandResult commands = runCommands(blocks, stage);
    ASSERT_EQ(commands.status, 0) << commands.output;
    Lines printed = linesOf(commands.output);
    if (stage == 5) {
      ASSERT_GE(printed.size(), coins.size()) << commands.output;
      EXPECT_EQ(Lines(printed.end() - static_cast<long>(coins.size()), printed.end()), coins);
      continue;
    }
    Lines messages =
        play(record, stage == 4 ? "headless:true,\nframe_time:10,\n" : "headless:true,\nframe_time:0,\n");
    expectCleanRun(messages);
    EXPECT_EQ(heroLines(messages), stage >= 3 ? coins : Lines{});
    if (stage == 4) {
      std::vector<float> mix = ovtest::waveSamples(scratch.file("mix.wav"));
      ASSERT_FALSE(mix.empty());
      EXPECT_FALSE(ovtest::anyAudible(mix, 0, mix.size() / 10)) << "silence before the first coin";
      EXPECT_TRUE(ovtest::anyAudible(mix, mix.size() / 10, mix.size())) << "then its sound";
    }
  }

  Lines in_window = play(record, readFile(project + "/run/ov-config.txt") + "frame_time:10,\n");
  expectCleanRun(in_window);
  EXPECT_EQ(heroLines(in_window), coins);
}

// examples/first-game holds the page's game as its last stage leaves it, file for file, so that
// the engine's own build (and the Python example, which plays as it does) has it; only its
// CMakeLists.txt is the engine build's own.
TEST(FirstGameExampleTest, IsThePagesLastStage) {
  std::map<std::string, std::string> last;
  for (const Block& block : markedBlocks(readFile(OV_SOURCE_DIR "/docs/first-game.md")))
    if (block.kind != "commands" && block.kind != "output" && block.kind != "CMakeLists.txt")
      last[block.kind] = block.text;
  const fs::path example = OV_SOURCE_DIR "/examples/first-game";
  std::map<std::string, std::string> in_tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(example))
    if (entry.is_regular_file() && entry.path().filename() != "CMakeLists.txt")
      in_tree[fs::relative(entry.path(), example).string()] = readFile(entry.path().string());
  EXPECT_EQ(in_tree, last);
}

}  // namespace
