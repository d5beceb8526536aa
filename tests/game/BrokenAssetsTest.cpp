// labels: window
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CampaignPlay.h"
#include "GameStart.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using ovtest::readFile;
using Lines = std::vector<std::string>;

// Plays the game with one asset file damaged and checks that it still runs, with the failure in
// the log. Every asset is paired with every kind of damage, and each pair is one test case. SetUp
// breaks the file inside a copy of the run folder before the engine starts, so the original folder
// stays whole. The test then plays to a defeat, starts a second campaign and compares the log with
// the messages that damage should leave. A separate test runs the program itself without its font.
enum class Kind { SPRITE, SOUND, MUSIC };
enum class Breakage { MISSING, EMPTY, TRUNCATED, RANDOM_BYTES };

struct Asset {
  const char* label;
  Kind kind;
};

// A label may occur under several kinds, because the kind decides the file: "gamestart" as a
// sprite is sprites/gamestart-spr.txt, as music it is sounds/gamestart.wav.
const Asset ASSETS[] = {
    {"gamestart", Kind::SPRITE},      {"gameover", Kind::SPRITE},      {"victory", Kind::SPRITE},
    {"battlecomplete", Kind::SPRITE}, {"princess", Kind::SPRITE},      {"knight", Kind::SPRITE},
    {"confidant", Kind::SPRITE},      {"father", Kind::SPRITE},        {"sister", Kind::SPRITE},
    {"regent", Kind::SPRITE},         {"exp1", Kind::SPRITE},          {"exp2", Kind::SPRITE},
    {"damage", Kind::SOUND},          {"battlecomplete", Kind::SOUND}, {"gameover", Kind::SOUND},
    {"gamestart", Kind::MUSIC},
};

const Breakage BREAKAGES[] = {Breakage::MISSING, Breakage::EMPTY, Breakage::TRUNCATED,
                              Breakage::RANDOM_BYTES};

std::string fileOf(const Asset& asset) {
  return asset.kind == Kind::SPRITE ? std::string("sprites/") + asset.label + "-spr.txt"
                                    : std::string("sounds/") + asset.label + ".wav";
}

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the caller goes on.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Breaks the file in place: removed, emptied, cut to its first half, or overwritten by as
/// many random bytes.
void breakFile(const std::string& path, Breakage breakage) {
  std::string bytes = readFile(path);
  switch (breakage) {
    case Breakage::MISSING:
      fs::remove(path);
      // Returns early, since the write at the end would create the file again.
      return;
    case Breakage::EMPTY:
      bytes.clear();
      break;
    case Breakage::TRUNCATED:
      // Integer division rounds down: 101 bytes become 50.
      bytes.resize(bytes.size() / 2);
      break;
    case Breakage::RANDOM_BYTES: {
      // Seeding with the file size gives the same garbage on each run, so a failing case can be
      // repeated.
      std::mt19937 random(static_cast<unsigned>(bytes.size()));
      for (char& byte : bytes)
        byte = static_cast<char>(random());
      break;
    }
  }
  writeFile(path, bytes);
}

/// The lines a sprite that cannot be loaded leaves between "Loading sprite" and "not loaded".
Lines spriteFailure(const std::string& file, Breakage breakage) {
  switch (breakage) {
    case Breakage::MISSING:
      return {"RM::loadSprite(): Error! Cannot open file '" + file + "'."};
    case Breakage::EMPTY:
      return {"getLine(): Error! Unexpected end of file.",
              "readData(): Error line 1! Expected '<HEADER>', have ''."};
    case Breakage::TRUNCATED:
      return {"getLine(): Error! Unexpected end of file.", "readData(): Error! Never encountered '</BODY>'."};
    case Breakage::RANDOM_BYTES:
      break;
  }
  // Random bytes have no predictable messages; expectSpriteFailureLogged checks that case by
  // prefix instead.
  return {};
}

struct Case {
  Asset asset;
  Breakage breakage;
};

// Test names must be unique and hold only letters, digits and underscores. The kind comes first
// because labels repeat between kinds, as in "Sound_gameover_Empty" and "Sprite_gameover_Empty".
// Both name arrays are indexed by enum value, so they must keep the order of the enums.
std::string caseName(const testing::TestParamInfo<Case>& info) {
  const char* const kinds[] = {"Sprite", "Sound", "Music"};
  const char* const breakages[] = {"Missing", "Empty", "Truncated", "RandomBytes"};
  return std::string(kinds[static_cast<int>(info.param.asset.kind)]) + "_" + info.param.asset.label + "_" +
         breakages[static_cast<int>(info.param.breakage)];
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Asset& asset : ASSETS)
    for (Breakage breakage : BREAKAGES)
      cases.push_back({asset, breakage});
  return cases;
}

/// The game run from a copy of the run folder with one asset broken.
class BrokenAssetsTest : public ovtest::CampaignPlay, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    fs::copy(OV_RUN_DIR, run.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The asset paths are relative, so the move must succeed before anything is broken; otherwise
    // files in the folder the test was started from would be hit.
    ASSERT_EQ(chdir(run.path().c_str()), 0);
    breakFile(fileOf(GetParam().asset), GetParam().breakage);
  }

  /// The messages after `first` up to and including `last`, or nothing when either is missing.
  Lines between(const std::string& first, const std::string& last) const {
    Lines messages = log.messages();
    auto from = std::find(messages.begin(), messages.end(), first);
    if (from == messages.end())
      return {};
    auto to = std::find(from, messages.end(), last);
    if (to == messages.end())
      return {};
    // Starting after `from` and ending one past `to` drops `first` and keeps `last`: A, first, x,
    // last, B gives x, last. A found pair of different messages therefore never yields an empty
    // result, and empty can stand for "missing".
    return Lines(from + 1, to + 1);
  }

  void expectSpriteFailureLogged(const std::string& label, const std::string& file, Breakage breakage) {
    std::string not_loaded = "RM::loadSprite(): Sprite '" + label + "' not loaded.";
    Lines lines = between("RM::loadSprite(): Loading sprite '" + file + "'.", not_loaded);
    // Stops here on an empty result, because lines[0] is read below.
    ASSERT_FALSE(lines.empty()) << "no failure logged for " << file;
    EXPECT_EQ(log.count(not_loaded), 1);
    EXPECT_FALSE(log.contains("RM::loadSprite(): Sprite '" + label + "' loaded."));
    Lines expected = spriteFailure(file, breakage);
    if (breakage != Breakage::RANDOM_BYTES) {
      expected.push_back(not_loaded);
      EXPECT_EQ(lines, expected);
      return;
    }
    // Where the garbage happens to hold a line end decides which of the two reader errors comes
    // first, so just the start of the first message is compared.
    const std::string reader_errors[] = {"getLine(): Error!",
                                         "readData(): Error line 1! Expected '<HEADER>', have '"};
    EXPECT_TRUE(lines[0].rfind(reader_errors[0], 0) == 0 || lines[0].rfind(reader_errors[1], 0) == 0)
        << lines[0];
  }

  ovtest::TempDir run;
};

TEST_P(BrokenAssetsTest, TheGameReachesTheTitleAndPlaysACampaignWithTheFailureLogged) {
  const Asset& asset = GetParam().asset;
  const Breakage breakage = GetParam().breakage;
  const std::string file = fileOf(asset);
  startHeadless();
  GameStart* p_title = new GameStart;
  ASSERT_TRUE(p_title->isActive());

  // A fixed seed makes the same random moves in all cases, and without healing the princess is
  // expected to fall.
  std::mt19937 random(5);
  EXPECT_EQ(playCampaign(random, false), Outcome::DEFEAT);
  // An ASSERT inside a helper returns from the helper alone; this wrapper makes it end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(expectOnlyTheTitle());
  enterBattle();
  ASSERT_NE(phase(), nullptr) << "a second campaign starts";
  EXPECT_TRUE(playTurn(0));

  // The log is read after one whole campaign and the start of another, so a count of 1 also shows
  // that the failure is not reported again for the second campaign.
  switch (asset.kind) {
    case Kind::SPRITE:
      expectSpriteFailureLogged(asset.label, file, breakage);
      break;
    case Kind::SOUND:
      EXPECT_EQ(log.count("RM::loadSound(): Error! Cannot load sound from file '" + file + "'."), 1);
      break;
    case Kind::MUSIC:
      EXPECT_EQ(log.count("RM::loadmusic(): Error! Cannot load music from file '" + file + "'."),
                breakage == Breakage::TRUNCATED ? 0 : 1)
          << "a cut music file opens and plays what it holds";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAssetEveryWay, BrokenAssetsTest, testing::ValuesIn(allCases()), caseName);

/// The real program, run from a folder without the font, with the game's own configuration.
TEST(BrokenFontTest, TheProgramReportsTheMissingFontAndExitsWithAFailure) {
  ovtest::TempDir run;
  ovtest::LogFile log;
  fs::copy(OV_RUN_DIR, run.path(), fs::copy_options::recursive);
  fs::remove(run.file("ov-font.ttf"));
  // The cd happens in the shell that system() starts, leaving the test's own working directory
  // alone. The quotes keep paths with spaces in one piece.
  std::string command =
      "cd '" + run.path() + "' && ORVIK_CONFIG=ov-config.txt '" OV_BINARY_DIR "/bin/sevra' 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  Lines messages = log.messages();
  Lines expected = {"DisplayManager::startUp(): Unable to load font from file 'ov-font.ttf'.",
                    "Error starting display manager!", "GameManager | startUp() error."};
  // Keeps just the expected messages, in log order, so a repeated or reordered one makes the
  // comparison fail.
  Lines failures;
  for (const std::string& message : messages)
    if (std::find(expected.begin(), expected.end(), message) != expected.end())
      failures.push_back(message);
  EXPECT_EQ(failures, expected);
  // back() on an empty vector is undefined, hence the check first.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
}

}  // namespace
