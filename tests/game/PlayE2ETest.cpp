// labels: window input e2e
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "core/Config.h"
#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Wave.h"
#include "support/WindowImage.h"
#include "support/XInput.h"

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

/// The game program started from a copy of the run folder, with its own window title, log
/// file and sound file, driven by real X events.
class Game {
 public:
  Game() {
    std::filesystem::copy(OV_RUN_DIR, dir.path(), std::filesystem::copy_options::recursive |
                                                      std::filesystem::copy_options::overwrite_existing);
    title = "SevraPlay" + std::to_string(getpid());
    std::ifstream in(dir.file("ov-config.txt"));
    std::stringstream config;
    config << "window_title:" << title << ",\n" << in.rdbuf();
    dir.write("ov-config.txt", config.str());
    ov::Config::getInstance().loadConfig(config.str());
    dir.write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + dir.file("mix.wav") + "\n");
  }

  ~Game() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  /// Starts the program and waits for its window; false when none appeared.
  bool start() {
    pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0)
        _exit(127);
      setenv("ORVIK_LOG", dir.file("game.log").c_str(), 1);
      setenv("ORVIK_CONFIG", dir.file("ov-config.txt").c_str(), 1);
      setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(OV_BINARY_DIR "/bin/sevra", "sevra", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string found =
        ovtest::runCommand("timeout 20 xdotool search --sync --name '^" + title + "$'").output;
    window = std::strtoul(found.c_str(), nullptr, 10);
    if (window == 0)
      return false;
    x = std::make_unique<ovtest::XInput>(window);
    return x->focus();
  }

  bool key(const std::string& keysym) const { return x->key(keysym); }

  /// A left click on a cell of the game's grid.
  bool clickCell(float column, float row) const {
    const ov::Config& config = ov::Config::getInstance();
    float cell_w =
        static_cast<float>(config.getWindowHorizontalPixels()) / config.getWindowHorizontalChars();
    float cell_h =
        static_cast<float>(config.getWindowVerticalPixels()) / config.getWindowVerticalChars();
    return x->moveTo(static_cast<int>(column * cell_w), static_cast<int>(row * cell_h)) &&
           x->click(1);
  }

  bool requestClose() const { return x->requestClose(); }

  /// The program's exit status once it has ended, or -1 if it is still running after
  /// `seconds`.
  int exitCode(double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      pause(0.05);
    }
    return -1;
  }

  /// The log's messages, without time and step count.
  std::vector<std::string> messages() const {
    std::vector<std::string> result;
    std::ifstream in(dir.file("game.log"));
    std::string line;
    while (std::getline(in, line)) {
      int step = 0;
      std::string message;
      if (ovtest::splitLogLine(line, step, message))
        result.push_back(message);
    }
    return result;
  }

  int count(const std::string& message) const {
    int found = 0;
    for (const std::string& m : messages())
      found += m == message;
    return found;
  }

  /// Waits until `message` has been logged `times` times.
  bool waitFor(const std::string& message, int times = 1, double seconds = 30) const {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      if (count(message) >= times)
        return true;
      pause(0.1);
    }
    return false;
  }

  /// What the window shows now, read from the X server.
  sf::Image screenshot() const { return ovtest::shownImage(window); }

  /// The program's sound, mixed into a wave file.
  std::vector<float> sound() const { return ovtest::waveSamples(dir.file("mix.wav")); }

 private:
  ovtest::TempDir dir;
  std::string title;
  pid_t pid = -1;
  unsigned long window = 0;
  std::unique_ptr<ovtest::XInput> x;
};

/// Pixels of about this colour in the right half of the window, where the enemy stands.
int enemySidePixels(const sf::Image& image, sf::Color color) {
  int found = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = image.getSize().x / 2; x < image.getSize().x; x++) {
      sf::Color pixel = image.getPixel(x, y);
      found += std::abs(pixel.r - color.r) < 40 && std::abs(pixel.g - color.g) < 40 &&
               std::abs(pixel.b - color.b) < 40;
    }
  return found;
}

/// The game's own lines, without the menus' placement lines.
std::vector<std::string> storyLines(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& message : messages)
    if (message.find(" | ") != std::string::npos && message.rfind("Menu", 0) != 0)
      lines.push_back(message);
  return lines;
}

/// From the title through both information pages into the first battle.
void enterBattle(Game& game) {
  pause(1);
  ASSERT_TRUE(game.key("space")) << "ends the splash; the title ignores it";
  pause(1);
  ASSERT_TRUE(game.key("p"));
  ASSERT_TRUE(game.waitFor("Information | exp1.", 1, 10));
  ASSERT_TRUE(game.key("c"));
  ASSERT_TRUE(game.waitFor("Information | exp2.", 1, 10));
  ASSERT_TRUE(game.key("p"));
  ASSERT_TRUE(game.waitFor("Phase | phase Start Sevra's Battles created.", 1, 15));
  pause(0.5);
}

TEST(PlayE2ETest, FromTheTitleThroughTheKnightsFallToTheConfidant) {
  Game game;
  ASSERT_TRUE(game.start());
  enterBattle(game);
  const float honorless[] = {8, 4.8f};
  const float caliburn[] = {8, 2.4f};
  const float end_turn[] = {40, 3.6f};
  ASSERT_TRUE(game.clickCell(honorless[0], honorless[1]));
  ASSERT_TRUE(game.clickCell(end_turn[0], end_turn[1]));
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 1));
  ASSERT_TRUE(game.clickCell(caliburn[0], caliburn[1]));
  ASSERT_TRUE(game.clickCell(end_turn[0], end_turn[1]));
  ASSERT_TRUE(game.waitFor("Phase | end turn.", 2));
  ASSERT_TRUE(game.clickCell(end_turn[0], end_turn[1]));
  ASSERT_TRUE(game.waitFor("Phase | 1 enemy spawn.", 1));
  ASSERT_TRUE(game.waitFor("MenuSelect | setLocation() x = 40.0, y = 12.0.", 1)) << "New Battle!!!";
  pause(4);

  sf::Image battle = game.screenshot();
  EXPECT_GT(enemySidePixels(battle, sf::Color::Blue), 200) << "the confidant stands there";
  EXPECT_EQ(enemySidePixels(battle, sf::Color::Cyan), 0) << "the knight is gone";

  const std::vector<std::string> expected = {
      "Information | exp1.",
      "Information | exp2.",
      "Phase | 0 enemy spawn.",
      "Phase | phase Start Sevra's Battles created.",
      "Phase | 3, Sevra's move after loosing.",
      "Princess | moveset 3 (honorless) selected.",
      "Knight | EnemyTurn 1.",
      "Knight | move 1.",
      "Phase | end turn.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
      "Knight | EnemyTurn 2.",
      "Knight | move 4.",
      "Phase | end turn.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
      "Phase | 1 enemy spawn.",
  };
  EXPECT_EQ(storyLines(game.messages()), expected);

  ASSERT_TRUE(game.requestClose());
  EXPECT_EQ(game.exitCode(15), 0);
  std::vector<std::string> messages = game.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  std::vector<float> samples = game.sound();
  EXPECT_TRUE(ovtest::anyAudible(samples, 0, samples.size())) << "music, hits and fanfare";
}

TEST(PlayE2ETest, QOnTheTitleQuits) {
  Game game;
  ASSERT_TRUE(game.start());
  pause(1);
  ASSERT_TRUE(game.key("space"));
  pause(1);
  ASSERT_TRUE(game.key("q"));
  EXPECT_EQ(game.exitCode(15), 0);
  EXPECT_EQ(game.messages().back(), "** Game engine stopped **");
  EXPECT_TRUE(storyLines(game.messages()).empty());
  EXPECT_EQ(game.count("Pause::Pause(): Pause enabled.  Press any other key to resume."), 1);
}

TEST(PlayE2ETest, ClosingTheWindowQuitsAnywhere) {
  const std::vector<std::string> keys_before_closing[] = {
      {}, {"space"}, {"space", "p", "c"}, {"space", "F10"}};
  for (const std::vector<std::string>& keys : keys_before_closing) {
    SCOPED_TRACE("after " + std::to_string(keys.size()) + " keys");
    Game game;
    ASSERT_TRUE(game.start());
    for (const std::string& key : keys) {
      pause(1);
      ASSERT_TRUE(game.key(key));
    }
    pause(0.5);
    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.exitCode(15), 0);
    std::vector<std::string> messages = game.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "** Game engine stopped **");
    EXPECT_EQ(game.count("Phase | 0 enemy spawn."), 0);
    if (keys.empty()) {
      EXPECT_EQ(game.count("RM::loadSprite(): Loading sprite 'sprites/gamestart-spr.txt'."), 0)
          << "closed during the splash, the game does not even load its pictures";
    }
  }
}

}  // namespace
