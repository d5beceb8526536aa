#ifndef OV_CONFIG_H
#define OV_CONFIG_H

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

  /// Applies every known key found in `config_text`, or in the file when it is empty.
  /// Absent keys keep their values; a size of zero or less is refused with a log line.
  void loadConfig(std::string config_text);

  /// The file's non-comment lines joined into one attribute text; "" when it cannot be opened.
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
  std::string getFontFile() const;
  std::string getLogFile() const;
  int getRandomSeed() const;
  bool getNetworking() const;
  bool getReloadSprites() const;
  ///@}

 private:
  Config() = default;
  void applyInt(const char* key, int& field) const;
  void applySize(const char* key, int& field) const;
  void applyBool(const char* key, bool& field) const;
  void applyString(const char* key, std::string& field) const;
  void applyColor();
  void applyStyle();
  void applyScaling();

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
  std::string font_file = "ov-font.ttf";
  std::string logfile = "orvik.log";
  int random_seed = 0;
  bool networking = false;
  bool reload_sprites = false;
  int grid_width = 20;
  int grid_height = 8;
  int quadtree_depth = 10;
  int quadtree_threshold = 1;
};

}  // namespace ov

#endif
