#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/input/InputReplayer.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/Sound.h>
#include <orvik/resources/SpriteReader.h>
#include <orvik/resources/XpReader.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// One of the engine's readers: the file it is given, how large a file it reads, how it is
/// run, and the line with which it refuses a file for a reason.
struct Reader {
  std::string name;
  std::string file;
  std::size_t max_bytes;
  std::function<void(const std::string& path)> read;
  std::function<std::string(const std::string& path, const std::string& reason)> refusal;
};

std::string spriteRefusal(const std::string& path, const std::string& reason) {
  return "RM::loadSprite(): Error! Cannot open file '" + path + "' (" + reason + ").";
}

void readSprite(const std::string& path) { EXPECT_EQ(ov::readSprite(path, "s"), nullptr); }

class ReadFileTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("ORVIK_CONFIG"); }

  std::vector<Reader> readers() const {
    std::string list = dir.write("list.xpa", "entry.xp\n");
    return {
        {"configuration", "ov-config.txt", ov::Config::MAX_FILE_BYTES,
         [](const std::string& path) {
           setenv("ORVIK_CONFIG", path.c_str(), 1);
           EXPECT_EQ(ov::Config::getInstance().readConfig(), "");
         },
         [](const std::string& path, const std::string& reason) {
           return "Config::readConfig(): Error! Cannot read Orvik configuration file '" + path + "' (" +
                  reason + ").";
         }},
        {"sprite file", "knight-spr.txt", ov::SpriteReader::MAX_FILE_BYTES, readSprite, spriteRefusal},
        {"REXPaint picture", "tree.xp", ov::XpReader::MAX_PICTURE_BYTES, readSprite, spriteRefusal},
        {"REXPaint list", "walk.xpa", ov::XpReader::MAX_LIST_BYTES, readSprite, spriteRefusal},
        {"picture in a list", "entry.xp", ov::XpReader::MAX_PICTURE_BYTES,
         [list](const std::string&) { readSprite(list); }, spriteRefusal},
        {"input record", "play.rec", ov::InputReplayer::MAX_FILE_BYTES,
         [](const std::string& path) { EXPECT_TRUE(ov::InputReplayer(path).getEntries().empty()); },
         [](const std::string& path, const std::string& reason) {
           return "InputReplayer::InputReplayer(): Error! Cannot replay '" + path + "' (" + reason + ").";
         }},
    };
  }

  /// What the reader logs, at every level, about the file.
  static Lines readLines(const Reader& reader, const std::string& path) {
    return ov::LogManager::getInstance().collectLines([&] { reader.read(path); });
  }

  ovtest::TempDir dir;
};

// A folder, a FIFO with no writer, a device that never ends and a file larger than the reader
// takes are each refused at once, with a line that names the file and says why; a FIFO or a
// device is never read, so nothing waits and nothing grows.
TEST_F(ReadFileTest, EveryReaderRefusesWhatIsNoRegularFileOrTooLarge) {
  struct Kind {
    std::string name;
    std::function<void(const std::string& path, std::size_t max_bytes)> make;
    std::function<std::string(std::size_t max_bytes)> reason;
  };
  std::vector<Kind> kinds = {
      {"folder", [](const std::string& path, std::size_t) { fs::create_directory(path); },
       [](std::size_t) { return "Is a directory"; }},
      {"FIFO", [](const std::string& path, std::size_t) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       [](std::size_t) { return "Is a FIFO, not a regular file"; }},
      {"device", [](const std::string& path, std::size_t) { fs::create_symlink("/dev/zero", path); },
       [](std::size_t) { return "Is a device, not a regular file"; }},
      {"too large",
       [this](const std::string& path, std::size_t max_bytes) {
         dir.write(fs::path(path).filename(), "");
         fs::resize_file(path, max_bytes + 1);
       },
       [](std::size_t max_bytes) { return "Larger than " + std::to_string(max_bytes) + " bytes"; }},
  };
  if (geteuid() != 0)
    kinds.push_back({"unreadable",
                     [this](const std::string& path, std::size_t) {
                       dir.write(fs::path(path).filename(), "x\n");
                       fs::permissions(path, fs::perms::none);
                     },
                     [](std::size_t) { return "Permission denied"; }});
  for (const Reader& reader : readers()) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(reader.name + ", " + kind.name);
      std::string path = dir.file(reader.file);
      kind.make(path, reader.max_bytes);
      Lines lines = readLines(reader, path);
      EXPECT_NE(std::find(lines.begin(), lines.end(), reader.refusal(path, kind.reason(reader.max_bytes))),
                lines.end())
          << ::testing::PrintToString(lines);
      fs::remove(path);
    }
  }
}

// A line longer than the reader's bound stops the reading with a line saying so; a file of
// only such lines is no way to make a reader hold more than its bound.
TEST_F(ReadFileTest, EveryLineReaderRefusesALineBeyondItsBound) {
  const struct {
    std::string file;
    std::string contents;
    std::string refusal;
  } cases[] = {
      {"ov-config.txt", "frame_time:20,\n#" + std::string(ov::Config::MAX_LINE_BYTES, 'a') + "\n",
       "Config::readConfig(): Error! Line 2 of 'PATH' is longer than 4096 bytes; the file is not read."},
      {"knight-spr.txt", "<HEADER>\n" + std::string(ov::SpriteReader::MAX_LINE_BYTES + 1, 'a') + "\n",
       "getLine(): Error! Line 2 is longer than 65536 bytes."},
      {"walk.xpa", std::string(ov::XpReader::MAX_LIST_LINE_BYTES, 'a') + ".xp\n",
       "RM::loadSprite(): Error! Line 1 is longer than 4096 bytes."},
      {"play.rec", "orvik-record 1\n#" + std::string(ov::InputReplayer::MAX_LINE_BYTES, 'a') + "\n",
       "InputReplayer::InputReplayer(): Error! Replay 'PATH' line 2: the line is longer than 4096 bytes. "
       "The replay stops before it."},
  };
  std::vector<Reader> all = readers();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Reader& reader =
        *std::find_if(all.begin(), all.end(), [&](const Reader& r) { return r.file == c.file; });
    std::string path = dir.write(c.file, c.contents);
    std::string refusal = c.refusal;
    if (size_t at = refusal.find("PATH"); at != std::string::npos)
      refusal.replace(at, 4, path);
    Lines lines = readLines(reader, path);
    EXPECT_NE(std::find(lines.begin(), lines.end(), refusal), lines.end()) << ::testing::PrintToString(lines);
  }
}

// What a library opens itself is looked at first: a sound or a piece of music that is a FIFO,
// a device or a folder is refused at once, and no library waits on it.
TEST_F(ReadFileTest, SoundsAndMusicAreNeverOpenedFromWhatIsNoRegularFile) {
  std::string fifo = dir.file("hit.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string device = dir.file("zero.ogg");
  fs::create_symlink("/dev/zero", device);
  std::string folder = dir.file("tune.ogg");
  fs::create_directory(folder);
  for (const std::string& path : {fifo, device, folder}) {
    SCOPED_TRACE(path);
    std::string reason;
    EXPECT_FALSE(ov::platform::isRegularFile(path, reason));
    EXPECT_FALSE(reason.empty());
    ov::Sound sound;
    EXPECT_EQ(sound.load(path), -1);
    ov::Music music;
    EXPECT_EQ(music.load(path), -1);
  }
}

}  // namespace
