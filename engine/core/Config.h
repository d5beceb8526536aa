#ifndef OV_CONFIG_H
#define OV_CONFIG_H

#include <cstddef>
#include <string>

namespace ov {

/// The engine's settings: built-in defaults, overridden by the "key:value," items of the
/// configuration file (ORVIK_CONFIG, or "ov-config.txt" in the working directory).
class Config {
 public:
  /// The one configuration, holding the defaults until loaded.
  static Config& getInstance();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  /// The ranges of the numeric settings: a frame time of 0 to a minute, a font scale above 0
  /// and up to 100, window sizes from 1.
  static const int MAX_FRAME_TIME = 60000;
  static constexpr float MAX_FONT_SCALE = 100.0f;
  static const int MAX_WINDOW_PIXELS = 32767;
  static const int MAX_WINDOW_CHARS = 1000;

  /// Applies every known key found in `config_text`, or in the file when it is empty.
  /// Absent keys keep their values; a number out of its range above is refused with a log
  /// line.
  void loadConfig(std::string config_text);

  /// The largest configuration file read, and its longest line.
  static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
  static constexpr std::size_t MAX_LINE_BYTES = 4096;

  /// The file's non-comment lines joined into one attribute text; "" when it is missing, or
  /// with an unlevelled line saying why when it is not a regular file, cannot be read, or is
  /// larger than the bounds above.
  std::string readConfig() const;

  /// Writes the settings to the log at level 1.
  void printConfig() const;

  /// The text last given to, or read by, loadConfig.
  std::string getConfigText() const;

  /// The settings, each named after its configuration key ("frame_time", "font_scale",
  /// ...). Sizes are in pixels and in character cells; the background colour is a Color
  /// value and the style SFML's window style flags.
  ///@{
  int getFrameTime() const;
  float getFontScale() const;
  int getWindowHorizontalPixels() const;
  int getWindowVerticalPixels() const;
  int getWindowHorizontalChars() const;
  int getWindowVerticalChars() const;
  int getWindowBackgroundColor() const;
  int getWindowStyle() const;
  /// "window_scaling": "whole" (true) scales a larger window's picture by whole numbers only,
  /// "any" (false, the default) by whatever fits best.
  bool getWholeScaling() const;
  std::string getWindowTitle() const;
  bool getShowMouse() const;
  bool getHeadless() const;
  /// "display": "terminal" (true) shows the game in the terminal it was started from,
  /// "window" (false, the default) in a window; ORVIK_DISPLAY, when set, wins over the file.
  bool getTerminalDisplay() const;
  /// "display": "web" serves the game's page to browsers instead (see WebFrontEnd).
  bool getWebDisplay() const;
  std::string getFontFile() const;
  std::string getLogFile() const;
  int getRandomSeed() const;
  bool getNetworking() const;
  bool getReloadSprites() const;
  /// "keyboard_focus": buttons take the keyboard focus (Tab, Shift-Tab, Enter, Space); false
  /// by default.
  bool getKeyboardFocus() const;
  ///@}

 private:
  Config() = default;
  void applyInt(const char* key, int& field) const;
  void applyRanged(const char* key, int& field, int lowest, int highest) const;
  void applyScale();
  void applyBool(const char* key, bool& field) const;
  void applyString(const char* key, std::string& field) const;
  void applyColor();
  void applyStyle();
  void applyScaling();
  void applyDisplay();

  std::string config_text;
  int frame_time = 33;
  float font_scale = 2.0f;
  int window_horizontal_pixels = 1024;
  int window_vertical_pixels = 768;
  int window_horizontal_chars = 80;
  int window_vertical_chars = 24;
  int window_background_color = 0;
  int window_style = 5;
  bool whole_scaling = false;
  std::string window_title = "Orvik";
  bool show_mouse = false;
  bool headless = false;
  bool terminal_display = false;
  bool web_display = false;
  std::string font_file = "ov-font.ttf";
  std::string logfile = "orvik.log";
  int random_seed = 0;
  bool networking = false;
  bool reload_sprites = false;
  bool keyboard_focus = false;
  int grid_width = 20;
  int grid_height = 8;
  int quadtree_depth = 10;
  int quadtree_threshold = 1;
};

}  // namespace ov

#endif
