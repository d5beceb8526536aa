/*
 * Writes short configuration texts to a temporary file, loads them through the engine's
 * configuration object and checks the settings, the printed summary and the complaints in the log.
 * The configuration and the log manager are singletons, so one load follows another on the same
 * object, and several tests load twice to see what a refused value leaves in place. The log grows
 * through a test, so tests that print or complain repeatedly remember its length and compare just
 * the lines added since.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>

#include "support/LogFile.h"
#include "support/TempDir.h"

namespace {

// Points ORVIK_CONFIG at a file in its own temporary directory and runs the log manager alone,
// without the rest of the engine. Flushing is turned on because the tests read the log file while
// the manager still has it open.
class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest() {
    setenv("ORVIK_CONFIG", dir.file("ov-config.txt").c_str(), 1);
    ov::LogManager::getInstance().startUp();
    ov::LogManager::getInstance().setFlush(true);
  }
  ~ConfigTest() override {
    ov::LogManager::getInstance().shutDown();
    unsetenv("ORVIK_CONFIG");
  }

  // Puts the text in the file that ORVIK_CONFIG names and loads it. Returns the configuration so
  // that printConfig() can be chained to it.
  ov::Config& load(const std::string& file_text) {
    dir.write("ov-config.txt", file_text);
    config.loadConfig("");
    return config;
  }

  ovtest::TempDir dir;
  ovtest::LogFile log;
  ov::Config& config = ov::Config::getInstance();
};

TEST_F(ConfigTest, DefaultsWhenOnlyCommentsAndBlankLines) {
  // The commented item holds a value other than the default, so 33 below shows that it was not
  // read.
  load("# a comment\n\n#frame_time:10,\n");
  EXPECT_EQ(config.getFrameTime(), 33);
  EXPECT_FLOAT_EQ(config.getFontScale(), 2.0f);
  EXPECT_EQ(config.getWindowHorizontalPixels(), 1024);
  EXPECT_EQ(config.getWindowVerticalPixels(), 768);
  EXPECT_EQ(config.getWindowHorizontalChars(), 80);
  EXPECT_EQ(config.getWindowVerticalChars(), 24);
  EXPECT_EQ(config.getWindowBackgroundColor(), 0);
  // The number of the style "default"; further down, "resizable" is 7 and "fullscreen" is 8.
  EXPECT_EQ(config.getWindowStyle(), 5);
  EXPECT_EQ(config.getWindowTitle(), "Orvik");
  EXPECT_FALSE(config.getShowMouse());
  EXPECT_FALSE(config.getHeadless());
  EXPECT_EQ(config.getFontFile(), "ov-font.ttf");
  EXPECT_EQ(config.getLogFile(), "orvik.log");
  EXPECT_EQ(config.getRandomSeed(), 0);
  EXPECT_FALSE(config.getNetworking());
  EXPECT_FALSE(config.getReloadSprites());
}

TEST_F(ConfigTest, EveryKeyIsApplied) {
  // Each value differs from its default, so a key that was skipped would fail its check. The first
  // line ends in a carriage return and line feed, which must not disturb the item after it.
  load(
      "frame_time:20,\r\nfont_scale:1.5,\nwindow_horizontal_pixels:800,\n"
      "window_vertical_pixels:600,\nwindow_horizontal_chars:100,\nwindow_vertical_chars:30,\n"
      "window_background_color:yellow,\nwindow_style:fullscreen,\nwindow_title:My Game,\n"
      "show_mouse:true,\nheadless:true,\nfont_file:f.ttf,\nlogfile:l.log,\nrandom_seed:-1,\n"
      "networking:true,\nreload_sprites:true,\n");
  EXPECT_EQ(config.getFrameTime(), 20);
  EXPECT_FLOAT_EQ(config.getFontScale(), 1.5f);
  EXPECT_EQ(config.getWindowHorizontalPixels(), 800);
  EXPECT_EQ(config.getWindowVerticalPixels(), 600);
  EXPECT_EQ(config.getWindowHorizontalChars(), 100);
  EXPECT_EQ(config.getWindowVerticalChars(), 30);
  EXPECT_EQ(config.getWindowBackgroundColor(), 3);
  EXPECT_EQ(config.getWindowStyle(), 8);
  // Blanks are removed from the whole item, from inside the value too, so "My Game" loses its
  // space.
  EXPECT_EQ(config.getWindowTitle(), "MyGame");
  EXPECT_TRUE(config.getShowMouse());
  EXPECT_TRUE(config.getHeadless());
  EXPECT_EQ(config.getFontFile(), "f.ttf");
  EXPECT_EQ(config.getLogFile(), "l.log");
  EXPECT_EQ(config.getRandomSeed(), -1);
  EXPECT_TRUE(config.getNetworking());
  EXPECT_TRUE(config.getReloadSprites());
}

// The printed settings are the same fixed lines for every game; reloading sprites adds its
// line only for a game that asks for it.
TEST_F(ConfigTest, PrintsTheReloadLineOnlyWhenReloading) {
  // The exact lines and their order, with each setting at its default. A change to printConfig()
  // has to be repeated here.
  const std::vector<std::string> fixed = {"-----------------------------------",
                                          "Orvik configuration:",
                                          "  Window horizontal pixels: 1024",
                                          "  Window vertical pixels: 768",
                                          "  Window horizontal characters: 80",
                                          "  Window vertical characters: 24",
                                          "  Window background color: 0",
                                          "  Frame time: 33",
                                          "  Window style: default",
                                          "  Window title: Orvik",
                                          "  Show mouse: false",
                                          "  Headless: false",
                                          "  Font file: ov-font.ttf",
                                          "  Log file: orvik.log",
                                          "  Random seed: 0",
                                          "  Networking: false",
                                          "  Scene graph: simple",
                                          "-----------------------------------"};
  // Raised for the printing and put back to 0 at the end, since the log manager is shared with the
  // other tests.
  ov::LogManager::getInstance().setLogLevel(1);
  load("reload_sprites:false,\n").printConfig();
  EXPECT_EQ(log.messages(), fixed);

  load("reload_sprites:true,\n").printConfig();
  std::vector<std::string> reloading = fixed;
  // Two places before the end puts the line between "Networking" and "Scene graph", ahead of the
  // closing rule.
  reloading.insert(reloading.end() - 2, "  Reload sprites: true");
  std::vector<std::string> all = log.messages();
  // The log still holds the first print, so its 18 lines are skipped and the 19 of the second
  // compared.
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(fixed.size()), all.end()), reloading);
  ov::LogManager::getInstance().setLogLevel(0);
}

// Each window style by its word, printed by the same word; whole-number scaling adds its line
// only for a game that asks for it.
TEST_F(ConfigTest, StylesAndScalingAreReadAndPrintedByName) {
  // `printed` lists the lines expected to start with "  Window s", that is, those for style and
  // scaling.
  struct Case {
    const char* items;
    int style;
    bool whole;
    std::vector<std::string> printed;
  };
  // The last case has to name "any": it turns off the whole-number scaling that the case before
  // turned on, and at that value no scaling line is printed.
  const Case cases[] = {
      {"window_style:resizable,\n", 7, false, {"  Window style: resizable"}},
      {"window_style:fullscreen,\nwindow_scaling:whole,\n",
       8,
       true,
       {"  Window style: fullscreen", "  Window scaling: whole"}},
      {"window_style:default,\nwindow_scaling:any,\n", 5, false, {"  Window style: default"}},
  };
  ov::LogManager::getInstance().setLogLevel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Marks where this case's lines begin, as the log keeps those of the cases before.
    std::size_t before = log.messages().size();
    load(c.items).printConfig();
    EXPECT_EQ(config.getWindowStyle(), c.style);
    EXPECT_EQ(config.getWholeScaling(), c.whole);
    std::vector<std::string> printed;
    std::vector<std::string> all = log.messages();
    // The prefix ends in "s" to pick out "Window style" and "Window scaling" and pass over the
    // title, the sizes and the color, which have a fixed test of their own.
    for (std::size_t i = before; i < all.size(); i++)
      if (all[i].rfind("  Window s", 0) == 0)
        printed.push_back(all[i]);
    EXPECT_EQ(printed, c.printed);
  }
  ov::LogManager::getInstance().setLogLevel(0);

  // Whole scaling is turned on first, so that a refused value which fell back to the default would
  // be noticed.
  load("window_scaling:whole,\n");
  load("window_scaling:2x,\n");
  EXPECT_TRUE(config.getWholeScaling()) << "an unsupported value keeps the scaling";
  EXPECT_EQ(log.messages().back(), "loadConfig(): Unsupported window scaling '2x'");
}

TEST_F(ConfigTest, TheDisplayComesFromTheFileAndTheEnvironmentWins) {
  struct Case {
    const char* items;
    const char* environment;  // ORVIK_DISPLAY, or null for unset
    bool terminal;
    bool web;
  };
  // With both flags false the display is the window. The pairs where file and variable disagree
  // show that the variable decides.
  const Case cases[] = {
      {"", nullptr, false, false},
      {"display:terminal,\n", nullptr, true, false},
      {"display:window,\n", nullptr, false, false},
      {"display:window,\n", "terminal", true, false},
      {"display:terminal,\n", "window", false, false},
      {"display:terminal,\n", "", true, false},
      {"display:web,\n", nullptr, false, true},
      {"display:terminal,\n", "web", false, true},
      {"display:web,\n", "window", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.items) + " ORVIK_DISPLAY=" + (c.environment ? c.environment : "(unset)"));
    if (c.environment)
      setenv("ORVIK_DISPLAY", c.environment, 1);
    // Where the variable is unset, this puts the display back to the window, so that a choice left
    // by the case before cannot pass for this one's. Where it is set, it governs both loads.
    load("display:window,\n");
    load(c.items);
    // The choice is made while loading, so the variable can go before the checks, and the next
    // case starts without it.
    unsetenv("ORVIK_DISPLAY");
    EXPECT_EQ(config.getTerminalDisplay(), c.terminal);
    EXPECT_EQ(config.getWebDisplay(), c.web);
  }
  ov::LogManager::getInstance().setLogLevel(1);
  load("display:terminal,\n").printConfig();
  EXPECT_TRUE(log.contains("  Display: terminal"));
  // The log already holds this line, so the window is checked by the count staying the same and
  // not by the line being absent.
  std::size_t printed = log.count("  Display: terminal");
  load("display:window,\n").printConfig();
  EXPECT_EQ(log.count("  Display: terminal"), printed) << "the window's configuration prints as it always has";
  load("display:web,\n").printConfig();
  EXPECT_TRUE(log.contains("  Display: web"));
  ov::LogManager::getInstance().setLogLevel(0);
  // The last display was the web. The file asks for the terminal, but the variable still outranks
  // it although its value is unsupported, so the file's choice is not taken either.
  setenv("ORVIK_DISPLAY", "tty", 1);
  load("display:terminal,\n");
  unsetenv("ORVIK_DISPLAY");
  EXPECT_FALSE(config.getTerminalDisplay()) << "an unsupported choice keeps the last";
  EXPECT_EQ(log.messages().back(), "loadConfig(): Unsupported display 'tty'");
}

TEST_F(ConfigTest, AMissingCommaSwallowsTheNextLine) {
  // Lines are joined with nothing between them, so the text becomes
  // "frame_time:30font_scale:3.0,", a single item. Its number is read as 30, and the font scale
  // keeps its default.
  load("frame_time:30\nfont_scale:3.0,\n");
  EXPECT_EQ(config.getFrameTime(), 30);
  EXPECT_FLOAT_EQ(config.getFontScale(), 2.0f);
}

TEST_F(ConfigTest, FirstOccurrenceWinsAndBooleansAreExact) {
  // The second frame time is passed over, and "TRUE" in capitals does not count as true.
  load("frame_time:10,\nframe_time:20,\nshow_mouse:TRUE,\nheadless:true,\n");
  EXPECT_EQ(config.getFrameTime(), 10);
  EXPECT_FALSE(config.getShowMouse());
  EXPECT_TRUE(config.getHeadless());
}

TEST_F(ConfigTest, OnlyTheFirstCharacterMarksAComment) {
  // The line starts with a blank and not with '#', so it is kept as an item, but its key matches
  // no setting. The second load shows that a leading blank does no harm to a proper key.
  load(" #frame_time:12,\n");
  EXPECT_EQ(config.getFrameTime(), 33) << "the key is '#frame_time' once blanks are gone";
  load(" frame_time:12,\n");
  EXPECT_EQ(config.getFrameTime(), 12);
}

TEST_F(ConfigTest, UnsupportedNamesAreReportedAndIgnored) {
  // Names are matched by case, so "Default" is refused although "default" is a style.
  load("window_background_color:purple,\nwindow_style:Default,\n");
  EXPECT_EQ(config.getWindowBackgroundColor(), 0);
  EXPECT_EQ(config.getWindowStyle(), 5);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"loadConfig(): Unsupported window color 'purple'",
                                                      "loadConfig(): Unsupported window style 'Default'"}));
}

TEST_F(ConfigTest, SizesOfZeroOrLessKeepTheOldValue) {
  // The refused items do not stop the loading: the last one is still applied. "abc" is no number
  // and is treated like a size of zero, with its own text quoted in the log.
  load(
      "window_horizontal_pixels:0,\nwindow_vertical_pixels:-5,\nwindow_horizontal_chars:abc,\n"
      "window_vertical_chars:30,\n");
  EXPECT_EQ(config.getWindowHorizontalPixels(), 1024);
  EXPECT_EQ(config.getWindowVerticalPixels(), 768);
  EXPECT_EQ(config.getWindowHorizontalChars(), 80);
  EXPECT_EQ(config.getWindowVerticalChars(), 30);
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{"loadConfig(): Unsupported window_horizontal_pixels '0'",
                                      "loadConfig(): Unsupported window_vertical_pixels '-5'",
                                      "loadConfig(): Unsupported window_horizontal_chars 'abc'"}));
}

// A number beyond what its setting can use is refused as a size of zero is, and the value
// before kept: a frame time that would overflow the loop's microseconds, or a negative one, a
// scale that draws nothing or is no number, a window or grid beyond any screen.
TEST_F(ConfigTest, NumbersOutOfTheirRangeKeepTheOldValue) {
  // Most limits are tried from both sides, such as 60000 and 60001 for the frame time. 2147484 ms
  // would be 2,147,484,000 microseconds, just above the 2,147,483,647 that a 32-bit int holds.
  // Zero is a valid frame time but not a valid font scale. A value marked as taken must differ
  // from the one in force when its turn comes, or it would look refused.
  const struct {
    std::string item;
    bool taken;
  } cases[] = {
      {"frame_time:2147484", false}, {"frame_time:-1", false},
      {"frame_time:60001", false},   {"frame_time:99999999999", false},
      {"frame_time:0", true},        {"frame_time:60000", true},
      {"font_scale:0", false},       {"font_scale:-2", false},
      {"font_scale:nan", false},     {"font_scale:inf", false},
      {"font_scale:100.5", false},   {"font_scale:0.5", true},
      {"window_horizontal_pixels:32768", false}, {"window_vertical_pixels:32767", true},
      {"window_horizontal_chars:1001", false},   {"window_vertical_chars:1000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    std::string key = c.item.substr(0, c.item.find(':'));
    int frame_time = config.getFrameTime();
    float font_scale = config.getFontScale();
    // A case sets at most one size, so a change in any of the four shows in their sum.
    int sizes = config.getWindowHorizontalPixels() + config.getWindowVerticalPixels() +
                config.getWindowHorizontalChars() + config.getWindowVerticalChars();
    size_t lines = log.messages().size();
    load(c.item + ",\n");
    bool changed = config.getFrameTime() != frame_time || config.getFontScale() != font_scale ||
                   config.getWindowHorizontalPixels() + config.getWindowVerticalPixels() +
                           config.getWindowHorizontalChars() + config.getWindowVerticalChars() !=
                       sizes;
    EXPECT_EQ(changed, c.taken);
    std::vector<std::string> written = log.messages();
    written.erase(written.begin(), written.begin() + static_cast<long>(lines));
    // The text after the colon: for "font_scale:nan" the key has 10 characters, so the value
    // starts at 11.
    std::string value = c.item.substr(key.size() + 1);
    // A refused value gives exactly one line, and one that is taken gives none.
    EXPECT_EQ(written, c.taken ? std::vector<std::string>{}
                               : std::vector<std::string>{"loadConfig(): Unsupported " + key + " '" + value + "'"});
  }
}

TEST_F(ConfigTest, AMissingFileKeepsTheDefaults) {
  // Replaces the constructor's path with one where no file was written; the destructor unsets the
  // variable either way.
  setenv("ORVIK_CONFIG", dir.file("missing.txt").c_str(), 1);
  EXPECT_EQ(config.readConfig(), "");
  config.loadConfig("");
  EXPECT_EQ(config.getFrameTime(), 33);
  EXPECT_TRUE(log.messages().empty()) << "the complaint is levelled and dropped";
}

TEST_F(ConfigTest, ReadConfigJoinsTheLines) {
  // Comments, blank lines and line endings all go, and nothing is put in their place. The commas
  // are then all that parts one item from the next.
  dir.write("ov-config.txt", "# settings\nframe_time:33,\r\n\nfont_scale:2.0,\n");
  EXPECT_EQ(config.readConfig(), "frame_time:33,font_scale:2.0,");
}

}  // namespace
