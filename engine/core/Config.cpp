/*
 * Turns "key:value," text into typed settings and can print them to the log. `loadConfig` takes
 * the text from its argument or, when that is empty, from the file that `readConfig` finds, hands
 * it to `match`, and then calls an apply method for each key. Those methods leave their field
 * alone when `match` returns nothing, so a key that is absent keeps its earlier value. Values that
 * fail a check are logged and skipped, without stopping the load.
 */
#include <orvik/core/Config.h>

#include <cerrno>
#include <sstream>

#include <orvik/core/LogManager.h>
#include <orvik/display/Color.h>
#include <orvik/platform/Platform.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

namespace {

/// SFML's window style flags: title bar 1, resizing 2, close button 4, full screen 8.
const int DEFAULT_STYLE = 5;
// Title bar, resizing and close button, 1 + 2 + 4; the default style is the same without the 2.
const int RESIZABLE_STYLE = 7;
const int FULLSCREEN_STYLE = 8;

const char* styleText(int style) {
  return style == FULLSCREEN_STYLE ? "fullscreen" : style == RESIZABLE_STYLE ? "resizable" : "default";
}

const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

Config& Config::getInstance() {
  static Config config;
  return config;
}

std::string Config::readConfig() const {
  // The variable replaces the usual name instead of adding a second place to look: when the file
  // it names is missing, ov-config.txt is not tried.
  const char* from_environment = platform::environment("ORVIK_CONFIG");
  std::string file_name = from_environment ? from_environment : "ov-config.txt";
  const LogManager& log_manager = LogManager::getInstance();
  std::string contents;
  std::string reason;
  if (!platform::readFile(file_name, contents, reason, MAX_FILE_BYTES)) {
    // A missing file is an ordinary case, as the settings then keep their values, so it is logged
    // as a milestone and not as an error. The reason arrives as text, so it is compared with the
    // platform's own text for ENOENT.
    if (reason == platform::errorText(ENOENT))
      log_manager.writeLog(LogLevel::MILESTONE,
                           "Config::readConfig(): Cannot open Orvik configuration file '%s'.", file_name.c_str());
    else
      log_manager.writeLog("Config::readConfig(): Error! Cannot read Orvik configuration file '%s' (%s).",
                           file_name.c_str(), reason.c_str());
    return "";
  }
  std::istringstream file(contents);
  std::string text;
  std::string line;
  for (int number = 1; std::getline(file, line); number++) {
    // One overlong line rejects the whole file, including the lines already gathered. The length
    // is taken before a trailing carriage return is removed.
    if (line.size() > MAX_LINE_BYTES) {
      log_manager.writeLog("Config::readConfig(): Error! Line %d of '%s' is longer than %zu bytes; the file is not read.",
                           number, file_name.c_str(), MAX_LINE_BYTES);
      return "";
    }
    // `getline` removes only the '\n', so a file with Windows line ends would otherwise leave a
    // '\r' between the joined items.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // A comment needs its '#' in the first column; after a space or an item it stays part of the
    // text.
    if (line.empty() || line[0] == '#')
      continue;
    // Lines are joined with nothing between them, so the comma is what separates items:
    // "frame_time:33," and "headless:true," become "frame_time:33,headless:true,".
    text += line;
  }
  return text;
}

// Sets no limits on the number, unlike `applyRanged`; a key whose value could do harm when out of
// range belongs there instead.
void Config::applyInt(const char* key, int& field) const {
  std::string value = match("", key);
  if (!value.empty())
    field = readInt(value);
}

void Config::applyRanged(const char* key, int& field, int lowest, int highest) const {
  std::string value = match("", key);
  if (value.empty())
    return;
  int number = readInt(value);
  // Both bounds are allowed values. For frame_time the lowest is 0, so 0 is stored, while -1 is
  // logged and the earlier value stays.
  if (number < lowest || number > highest) {
    LogManager::getInstance().writeLog("loadConfig(): Unsupported %s '%s'", key, value.c_str());
    return;
  }
  field = number;
}

void Config::applyScale() {
  std::string value = match("", "font_scale");
  if (value.empty())
    return;
  float scale = readFloat(value);
  // Written as a negated range so that NaN is refused too: every comparison with NaN is false,
  // which makes the whole test true. Zero is refused, the maximum is accepted.
  if (!(scale > 0.0f && scale <= MAX_FONT_SCALE)) {
    LogManager::getInstance().writeLog("loadConfig(): Unsupported font_scale '%s'", value.c_str());
    return;
  }
  font_scale = scale;
}

void Config::applyBool(const char* key, bool& field) const {
  std::string value = match("", key);
  // Only the exact word "true" turns a setting on. Any other value that is present, such as "yes"
  // or "True", turns it off without a log line.
  if (!value.empty())
    field = value == "true";
}

void Config::applyString(const char* key, std::string& field) const {
  std::string value = match("", key);
  if (!value.empty())
    field = value;
}

void Config::applyColor() {
  std::string value = match("", "window_background_color");
  if (value.empty())
    return;
  Color color = BLACK;
  // The name is looked up into a local variable, so an unknown color leaves the current background
  // as it was.
  if (colorFromName(value, color)) {
    window_background_color = color;
    return;
  }
  LogManager::getInstance().writeLog("loadConfig(): Unsupported window color '%s'", value.c_str());
}

void Config::applyStyle() {
  std::string value = match("", "window_style");
  if (value.empty())
    return;
  if (value == "fullscreen")
    window_style = FULLSCREEN_STYLE;
  else if (value == "default")
    window_style = DEFAULT_STYLE;
  else if (value == "resizable")
    window_style = RESIZABLE_STYLE;
  else
    LogManager::getInstance().writeLog("loadConfig(): Unsupported window style '%s'", value.c_str());
}

void Config::applyScaling() {
  std::string value = match("", "window_scaling");
  // The two known words share one assignment: "whole" stores true and "any" stores false. An
  // absent key falls through both branches and changes nothing.
  if (value == "whole" || value == "any")
    whole_scaling = value == "whole";
  else if (!value.empty())
    LogManager::getInstance().writeLog("loadConfig(): Unsupported window scaling '%s'", value.c_str());
}

void Config::applyDisplay() {
  // With an empty text, `loadConfig` has not given `match` anything for this load, so it is not
  // asked.
  std::string value = config_text.empty() ? std::string() : match("", "display");
  const char* chosen = platform::environment("ORVIK_DISPLAY");
  // The environment wins over the text: "display:web" with ORVIK_DISPLAY set to terminal selects
  // the terminal. An empty variable counts as unset.
  if (chosen && *chosen)
    value = chosen;
  // Both flags are written together, so choosing one display clears the other, and "window" clears
  // both. An unsupported name changes neither flag, even when it came from the environment and hid
  // a valid one in the text.
  if (value == "terminal" || value == "window" || value == "web") {
    terminal_display = value == "terminal";
    web_display = value == "web";
  } else if (!value.empty())
    LogManager::getInstance().writeLog("loadConfig(): Unsupported display '%s'", value.c_str());
}

void Config::loadConfig(std::string new_config_text) {
  // A text passed in is used as it stands; comment lines and line breaks are removed only on the
  // way through `readConfig`.
  config_text = new_config_text.empty() ? readConfig() : new_config_text;
  // Without any text the other settings keep their values, but the display may still be chosen by
  // the environment.
  if (config_text.empty()) {
    applyDisplay();
    return;
  }
  // The one call that passes the text along. The apply methods call `match` with an empty text, so
  // this must come before them.
  match(config_text, "");
  applyDisplay();
  applyRanged("frame_time", frame_time, 0, MAX_FRAME_TIME);
  applyScale();
  applyRanged("window_horizontal_pixels", window_horizontal_pixels, 1, MAX_WINDOW_PIXELS);
  applyRanged("window_vertical_pixels", window_vertical_pixels, 1, MAX_WINDOW_PIXELS);
  applyRanged("window_horizontal_chars", window_horizontal_chars, 1, MAX_WINDOW_CHARS);
  applyRanged("window_vertical_chars", window_vertical_chars, 1, MAX_WINDOW_CHARS);
  applyColor();
  applyStyle();
  applyScaling();
  applyString("window_title", window_title);
  applyBool("show_mouse", show_mouse);
  applyBool("headless", headless);
  applyString("font_file", font_file);
  applyString("logfile", logfile);
  applyInt("random_seed", random_seed);
  applyBool("networking", networking);
  applyBool("reload_sprites", reload_sprites);
  applyBool("keyboard_focus", keyboard_focus);
  applyInt("grid_width", grid_width);
  applyInt("grid_height", grid_height);
  applyInt("quadtree_depth", quadtree_depth);
  applyInt("quadtree_threshold", quadtree_threshold);
}

void Config::printConfig() const {
  const LogManager& log_manager = LogManager::getInstance();
  const char* dashes = "-----------------------------------";
  log_manager.writeLog(LogLevel::MILESTONE, "%s", dashes);
  log_manager.writeLog(LogLevel::MILESTONE, "Orvik configuration:");
  log_manager.writeLog(LogLevel::MILESTONE, "  Window horizontal pixels: %d", window_horizontal_pixels);
  log_manager.writeLog(LogLevel::MILESTONE, "  Window vertical pixels: %d", window_vertical_pixels);
  log_manager.writeLog(LogLevel::MILESTONE, "  Window horizontal characters: %d", window_horizontal_chars);
  log_manager.writeLog(LogLevel::MILESTONE, "  Window vertical characters: %d", window_vertical_chars);
  log_manager.writeLog(LogLevel::MILESTONE, "  Window background color: %d", window_background_color);
  log_manager.writeLog(LogLevel::MILESTONE, "  Frame time: %d", frame_time);
  log_manager.writeLog(LogLevel::MILESTONE, "  Window style: %s", styleText(window_style));
  // Written only when set, as are the display, sprite reloading and keyboard focus lines below, so
  // a missing line means the setting is off.
  if (whole_scaling)
    log_manager.writeLog(LogLevel::MILESTONE, "  Window scaling: whole");
  log_manager.writeLog(LogLevel::MILESTONE, "  Window title: %s", window_title.c_str());
  log_manager.writeLog(LogLevel::MILESTONE, "  Show mouse: %s", boolText(show_mouse));
  log_manager.writeLog(LogLevel::MILESTONE, "  Headless: %s", boolText(headless));
  if (terminal_display)
    log_manager.writeLog(LogLevel::MILESTONE, "  Display: terminal");
  if (web_display)
    log_manager.writeLog(LogLevel::MILESTONE, "  Display: web");
  log_manager.writeLog(LogLevel::MILESTONE, "  Font file: %s", font_file.c_str());
  log_manager.writeLog(LogLevel::MILESTONE, "  Log file: %s", logfile.c_str());
  log_manager.writeLog(LogLevel::MILESTONE, "  Random seed: %d", random_seed);
  log_manager.writeLog(LogLevel::MILESTONE, "  Networking: %s", boolText(networking));
  if (reload_sprites)
    log_manager.writeLog(LogLevel::MILESTONE, "  Reload sprites: true");
  if (keyboard_focus)
    log_manager.writeLog(LogLevel::MILESTONE, "  Keyboard focus: true");
  // Fixed text, not taken from a setting.
  log_manager.writeLog(LogLevel::MILESTONE, "  Scene graph: simple");
  log_manager.writeLog(LogLevel::MILESTONE, "%s", dashes);
}

// The text of the last load, whether passed in or read from the file; empty when neither gave one.
std::string Config::getConfigText() const { return config_text; }
int Config::getFrameTime() const { return frame_time; }
float Config::getFontScale() const { return font_scale; }
int Config::getWindowHorizontalPixels() const { return window_horizontal_pixels; }
int Config::getWindowVerticalPixels() const { return window_vertical_pixels; }
int Config::getWindowHorizontalChars() const { return window_horizontal_chars; }
int Config::getWindowVerticalChars() const { return window_vertical_chars; }
int Config::getWindowBackgroundColor() const { return window_background_color; }
int Config::getWindowStyle() const { return window_style; }
bool Config::getWholeScaling() const { return whole_scaling; }
std::string Config::getWindowTitle() const { return window_title; }
bool Config::getShowMouse() const { return show_mouse; }
bool Config::getHeadless() const { return headless; }
bool Config::getTerminalDisplay() const { return terminal_display; }
bool Config::getWebDisplay() const { return web_display; }
std::string Config::getFontFile() const { return font_file; }
std::string Config::getLogFile() const { return logfile; }
int Config::getRandomSeed() const { return random_seed; }
bool Config::getNetworking() const { return networking; }
bool Config::getReloadSprites() const { return reload_sprites; }
bool Config::getKeyboardFocus() const { return keyboard_focus; }

}  // namespace ov
