/*
 * Turns a sprite file into a Sprite, or into null and log messages. readSprite loads the file into
 * memory and picks the reader by the kind of file; SpriteReader::read then takes header, body and
 * footer in that order, because the frames need the sizes and the palette from the header.
 * readData moves the lines of a section into a list, and the match and take methods remove lines
 * from it as they use them, so what stays behind is unused or extra. `line_number` follows the
 * lines taken and `lines_read` those fetched from the stream.
 */
#include <orvik/resources/SpriteReader.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <new>
#include <optional>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/display/Color.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/XpReader.h>
#include <orvik/serialization/Attribute.h>

namespace ov {

namespace {

void warnMultiple(const char* matcher, const std::string& whole) {
  LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s(): Warning! '%s' matches multiple lines.",
                                     matcher, whole.c_str());
}

void warnAbsent(const char* key) {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "RM::loadSprite(): Warning! No '%s' in header.", key);
}

void reportLeftOver(const std::list<std::string>& data, const char* warning) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::MILESTONE, "%s", warning);
  for (const std::string& line : data)
    log_manager.writeLog(LogLevel::MILESTONE, "\t'%s'", line.c_str());
}

/// A sprite file's colour: one of the eight names, or "default" for white.
bool spriteColor(const std::string& name, Color& color) {
  if (name != "default")
    return colorFromName(name, color);
  color = WHITE;
  return true;
}

const char* const BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// The bytes of a malformed sequence, as "0xE2 0x28".
std::string hexBytes(const std::string& text, std::size_t first, std::size_t length) {
  std::string hex;
  for (std::size_t i = first; i < first + length && i < text.size(); i++) {
    // The longest piece is a blank and four characters, as in " 0xE2", which with its terminator
    // fills 6 of the 8 bytes.
    char byte[8];
    std::snprintf(byte, sizeof byte, "%s0x%02X", hex.empty() ? "" : " ", static_cast<unsigned char>(text[i]));
    hex += byte;
  }
  return hex;
}

/// "#RRGGBB" as a colour; "-" as none.
bool paletteColour(const std::string& text, std::optional<Rgb>& colour) {
  if (text == "-") {
    colour.reset();
    return true;
  }
  // The digits are checked before the conversion because std::stoul stops silently at a bad one:
  // "#12G456" would be read as 0x12.
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    return false;
  unsigned long value = std::stoul(text.substr(1), nullptr, 16);
  // "#1A2B3C" becomes 0x1A2B3C. Shifted by 16 it is 0x1A; shifted by 8 it is 0x1A2B, of which the
  // cast keeps 0x2B; unshifted, the cast keeps 0x3C.
  colour = Rgb(static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
               static_cast<unsigned char>(value));
  return true;
}

std::string colourText(const std::optional<Rgb>& colour, const char* none) {
  if (!colour)
    return none;
  // Exactly enough for '#', six digits and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour->r, colour->g, colour->b);
  return text;
}

/// The words of a line, split at blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    std::size_t end = line.find(' ', start);
    // For the last word `end` is npos: substr clips the length to the end of the line, and the
    // next search, starting at npos, finds nothing and ends the loop.
    found.push_back(line.substr(start, end - start));
    start = end;
  }
  return found;
}

std::unique_ptr<Sprite> notLoaded(const std::string& label) {
  LogManager::getInstance().writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
  return nullptr;
}

void writeFrames(const Sprite& sprite) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::TRACE, "Sprite '%s' frames:", sprite.getLabel().c_str());
  for (int i = 0; i < sprite.getFrameCount(); i++) {
    log_manager.writeLog(LogLevel::TRACE, "Frame %d:", i + 1);
    Frame frame = sprite.getFrame(i);
    const std::u32string& cells = frame.getCells();
    // The cells are stored row after row: in a frame 10 wide, row 2 is the 10 cells from index 20.
    for (int row = 0; row < frame.getHeight(); row++)
      log_manager.writeLog(
          LogLevel::TRACE, "\t%s",
          encodeUtf8(cells.substr(static_cast<size_t>(row) * frame.getWidth(), frame.getWidth())).c_str());
  }
}

}  // namespace

SpriteReader::SpriteReader(std::istream& new_file) : file(new_file) {}

std::string SpriteReader::getLine() {
  std::string line;
  std::getline(file, line);
  // Refused lines and empty lines both come back as "", so callers need this flag to tell them
  // apart.
  malformed = false;
  // std::getline sets the end-of-file state when no line feed follows, so a last line without one
  // is refused even if its text is complete.
  if (!file.good()) {
    LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
    return "";
  }
  // The count goes up with every line fetched, so the messages below number lines from 1. The mark
  // is removed before the length check and does not count towards the limit, while a carriage
  // return still does.
  if (lines_read++ == 0 && line.compare(0, 3, BYTE_ORDER_MARK) == 0)
    line.erase(0, 3);
  if (line.size() > MAX_LINE_BYTES) {
    malformed = true;
    LogManager::getInstance().writeLog("getLine(): Error! Line %d is longer than %zu bytes.", lines_read,
                                       MAX_LINE_BYTES);
    return "";
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  std::size_t byte = 0;
  std::size_t column = 0;
  if (findMalformedUtf8(line, byte, column)) {
    malformed = true;
    LogManager::getInstance().writeLog("getLine(): Error! Line %d, column %d: Malformed UTF-8 (%s).",
                                       lines_read, static_cast<int>(column) + 1,
                                       hexBytes(line, byte, decodeUtf8(line, byte).length).c_str());
    return "";
  }
  return line;
}

bool SpriteReader::readData(const std::string& name, std::list<std::string>& data, bool count_closing_tag) {
  const LogManager& log_manager = LogManager::getInstance();
  const std::string begin = "<" + name + ">";
  const std::string end = "</" + name + ">";
  data.clear();
  std::string line = getLine();
  line_number++;
  // Tested before the tag is compared, because getLine has already logged the cause and the "" it
  // returned would only add a misleading second message.
  if (malformed)
    return {};
  if (line != begin) {
    log_manager.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", line_number, begin.c_str(),
                         line.c_str());
    return false;
  }
  for (line = getLine(); line != end; line = getLine()) {
    if (malformed)
      return {};
    // getLine also gives "" at the end of the stream, so this test is what ends the loop when the
    // closing tag is missing.
    if (line.empty()) {
      log_manager.writeLog("readData(): Error! Never encountered '%s'.", end.c_str());
      data.clear();
      return false;
    }
    data.push_back(line);
  }
  // The closing tag is counted ahead of the lines inside the section. A header with 5 lines at the
  // top of the file gives 2 here and reaches 7, the line of its closing tag, once all five are
  // taken.
  if (count_closing_tag)
    line_number++;
  return true;
}

// Searches from `line` onward for a line that begins with `key`, removes it and leaves `line` on
// its successor, so that the callers' loops can go on after the erase. Only the prefix is
// compared: the key "width" also takes a line "widths 8".
bool SpriteReader::takeMatch(std::list<std::string>& data, std::list<std::string>::iterator& line,
                             const std::string& key, std::string& whole, std::string& value) {
  while (line != data.end() && (line->size() < key.size() || line->compare(0, key.size(), key) != 0))
    ++line;
  if (line == data.end())
    return false;
  whole = *line;
  // Skips the key and one separator, whatever character that is: "width 8" gives "8", and "width"
  // alone gives "".
  value = whole.size() > key.size() ? whole.substr(key.size() + 1) : "";
  line = data.erase(line);
  line_number++;
  return true;
}

int SpriteReader::matchLineInt(std::list<std::string>& data, const char* key) {
  // -1 means no match yet, so a line whose value reads as -1 counts as missing, and a further
  // match after it is not warned about.
  int number = -1;
  std::string whole;
  std::string value;
  for (auto line = data.begin(); takeMatch(data, line, key, whole, value);) {
    if (number != -1)
      warnMultiple("matchLineInt", whole);
    number = readInt(value);
  }
  return number;
}

std::string SpriteReader::matchLineStr(std::list<std::string>& data, const char* key) {
  std::string text;
  std::string whole;
  std::string value;
  for (auto line = data.begin(); takeMatch(data, line, key, whole, value);) {
    if (!text.empty())
      warnMultiple("matchLineStr", whole);
    text = value;
  }
  return text;
}

Frame SpriteReader::noMoreFrameData() const {
  // The last line taken is `line_number`, so the missing one would be the next.
  LogManager::getInstance().writeLog("\tError! Line %d: No more frame data.", line_number + 1);
  return Frame();
}

Frame SpriteReader::badFrameLine(const std::string& line) const {
  LogManager::getInstance().writeLog("\tLine %d: '%s'", line_number, line.c_str());
  return Frame();
}

bool SpriteReader::takeRow(std::list<std::string>& data, int width, std::u32string& row) {
  if (data.empty()) {
    noMoreFrameData();
    return false;
  }
  const std::string& line = data.front();
  // Counted before it is checked, so that the messages about a bad row name that row's own line.
  line_number++;
  row = decodeUtf8(line);
  // The width is compared in code points, not bytes, so a two-byte character fills one cell. A
  // negative width is tested first because the cast would turn it into a huge number.
  if (width < 0 || row.size() != static_cast<size_t>(width)) {
    LogManager::getInstance().writeLog("\tError! Line %d: Line length is %d (frame width is %d).",
                                       line_number, static_cast<int>(row.size()), width);
    badFrameLine(line);
    return false;
  }
  // `line` refers to this element, so it may be removed only after its last use.
  data.pop_front();
  return true;
}

bool SpriteReader::takeColourRow(std::list<std::string>& data, int width, std::vector<CellStyle>& styles) {
  std::u32string keys;
  if (!takeRow(data, width, keys))
    return false;
  for (std::size_t column = 0; column < keys.size(); column++) {
    // A blank can never be a palette key, since palette lines are split at blanks; looked up, it
    // would be reported as missing.
    if (keys[column] == ' ') {
      styles.emplace_back();
      continue;
    }
    auto entry = palette.find(keys[column]);
    if (entry == palette.end()) {
      LogManager::getInstance().writeLog("\tError! Line %d, column %d: '%s' is not in the palette.",
                                         line_number, static_cast<int>(column) + 1,
                                         encodeUtf8(keys.substr(column, 1)).c_str());
      badFrameLine(encodeUtf8(keys));
      return false;
    }
    styles.push_back(entry->second);
  }
  return true;
}

// With a height of 3, a frame takes 3 rows and "end", or 4 lines; a palette adds 3 rows of keys,
// making 7. Styles are appended in the same order as cells, so both lists share their indexes;
// without a palette the list of styles stays empty.
Frame SpriteReader::parseFrame(std::list<std::string>& data, int width, int height) {
  std::u32string cells;
  std::u32string row;
  for (int i = 0; i < height; i++) {
    if (!takeRow(data, width, row))
      return Frame();
    cells += row;
  }
  std::vector<CellStyle> styles;
  for (int i = 0; !palette.empty() && i < height; i++)
    if (!takeColourRow(data, width, styles))
      return Frame();
  if (data.empty())
    return noMoreFrameData();
  line_number++;
  if (data.front() != "end") {
    LogManager::getInstance().writeLog("\tError! Line %d: Expected '%s'.", line_number, "end");
    return badFrameLine(data.front());
  }
  data.pop_front();
  return Frame(width, height, cells, styles);
}

bool SpriteReader::readPalette(std::list<std::string>& data) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string whole;
  std::string value;
  for (auto line = data.begin(); takeMatch(data, line, "palette ", whole, value);) {
    // `whole` is split instead of `value` because the key searched for already ends with the
    // blank, so takeMatch would skip the first character of the palette key as the separator.
    std::vector<std::string> parts = words(whole);
    // A line of fewer than three words gets an empty key, which fails the size test below before
    // parts[2] is read.
    std::u32string key = parts.size() >= 3 ? decodeUtf8(parts[1]) : U"";
    CellStyle style;
    if (key.size() != 1 || parts.size() > 4 || !paletteColour(parts[2], style.foreground) ||
        (parts.size() == 4 && !paletteColour(parts[3], style.background))) {
      log_manager.writeLog(
          "RM::loadSprite(): Error! Palette line '%s' is not 'palette KEY #RRGGBB [#RRGGBB]'.",
          whole.c_str());
      return false;
    }
    // emplace keeps the existing entry and reports false when the key is already there.
    if (!palette.emplace(key[0], style).second) {
      log_manager.writeLog("RM::loadSprite(): Error! Palette key '%s' is given twice.", parts[1].c_str());
      return false;
    }
  }
  return true;
}

bool SpriteReader::readRequired(std::list<std::string>& data, const char* key, int& value) {
  value = matchLineInt(data, key);
  if (value != -1)
    return true;
  LogManager::getInstance().writeLog("RM::loadSprite(): Error! Missing '%s' in header.", key);
  return false;
}

bool SpriteReader::readHeader(Header& header) {
  std::list<std::string> data;
  if (!readData("HEADER", data))
    return false;
  // The chain stops at the first missing value, so only that one is logged.
  if (!readRequired(data, "frames", header.frames) || !readRequired(data, "width", header.width) ||
      !readRequired(data, "height", header.height))
    return false;
  std::string color = matchLineStr(data, "color");
  if (color.empty())
    warnAbsent("color");
  else
    header.color = color;
  std::string transparency = matchLineStr(data, "transparency");
  if (transparency.empty())
    warnAbsent("transparency");
  else
    header.transparency = decodeUtf8(transparency, 0).code_point;
  // The length is counted in characters, so a single multi-byte character gives no warning.
  if (utf8Length(transparency) > 1)
    LogManager::getInstance().writeLog(
        "RM::loadSprite(): Warning! Transparency '%s' is more than one character; only '%s' is transparent.",
        transparency.c_str(), encodeUtf8(std::u32string(1, header.transparency)).c_str());
  header.slowdown = matchLineInt(data, "slowdown");
  if (header.slowdown == -1) {
    warnAbsent("slowdown");
    header.slowdown = 0;
  }
  if (!readPalette(data))
    return false;
  if (!data.empty()) {
    reportLeftOver(data, "RM::loadSprite(): Warning! Unused HEADER lines:");
    // takeMatch counted only the lines it removed; adding the others keeps the line numbers of the
    // following sections right.
    line_number += static_cast<int>(data.size());
  }
  return true;
}

void SpriteReader::writeSummary(const Header& header) const {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "\t      Frames: %d", header.frames);
  log_manager.writeLog(LogLevel::DETAIL, "\t       Width: %d", header.width);
  log_manager.writeLog(LogLevel::DETAIL, "\t      Height: %d", header.height);
  log_manager.writeLog(LogLevel::DETAIL, "\t    Slowdown: %d", header.slowdown);
  if (header.transparency)
    log_manager.writeLog(LogLevel::DETAIL, "\tTransparency: %s",
                         encodeUtf8(std::u32string(1, header.transparency)).c_str());
  else
    log_manager.writeLog(LogLevel::DETAIL, "\tTransparency: (none)");
  log_manager.writeLog(LogLevel::DETAIL, "\t       Color: %s", header.color.c_str());
  if (palette.empty())
    return;
  log_manager.writeLog(LogLevel::DETAIL, "\t     Palette: %d keys", static_cast<int>(palette.size()));
  for (const auto& [key, style] : palette)
    log_manager.writeLog(LogLevel::DETAIL, "\t           %s: %s on %s",
                         encodeUtf8(std::u32string(1, key)).c_str(),
                         colourText(style.foreground, "the sprite's colour").c_str(),
                         colourText(style.background, "the window's background").c_str());
}

std::unique_ptr<Sprite> SpriteReader::createSprite(const Header& header) {
  const LogManager& log_manager = LogManager::getInstance();
  // With std::nothrow a failed allocation of the object gives null, which the next test needs,
  // instead of an exception. The capacity is the header's frame count, the same number that
  // readFrames loops over.
  std::unique_ptr<Sprite> sprite(new (std::nothrow) Sprite(header.frames));
  if (!sprite) {
    log_manager.writeLog("RM::loadSprite(): Error! Unable to create Sprite.");
    return nullptr;
  }
  sprite->setWidth(header.width);
  sprite->setHeight(header.height);
  sprite->setSlowdown(header.slowdown);
  sprite->setTransparency(header.transparency);
  Color color = WHITE;
  // The name is first checked here, after the body has been taken from the stream, so a bad body
  // tag or malformed line is reported before an unknown colour.
  if (!spriteColor(header.color, color)) {
    log_manager.writeLog("RM::loadSprite(): Error! Unrecognized color '%s'.", header.color.c_str());
    log_manager.writeLog("  Valid colors are: black, red, green, yellow,");
    log_manager.writeLog("                    blue, magenta, cyan and white.");
    return nullptr;
  }
  sprite->setColor(color);
  return sprite;
}

// The body's lines are counted one by one as the frames take them, and its closing tag after
// them, so that every body line is numbered in file order.
bool SpriteReader::readFrames(std::list<std::string>& body, const Header& header, Sprite& sprite) {
  const LogManager& log_manager = LogManager::getInstance();
  for (int i = 0; i < header.frames; i++) {
    Frame frame = parseFrame(body, header.width, header.height);
    // parseFrame signals failure with the empty frame and has logged the cause by then, so this
    // message follows the detailed one.
    if (frame.getString().empty()) {
      log_manager.writeLog("RM::loadSprite(): Error! No frame data to add.");
      return false;
    }
    if (sprite.addFrame(frame) != 0) {
      log_manager.writeLog("RM::loadSprite(): Error! Cannot add Frame.");
      log_manager.writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, header.frames);
      return false;
    }
  }
  line_number++;
  if (!body.empty()) {
    log_manager.writeLog(LogLevel::MILESTONE, "RM::loadSprite(): Error! Extra BODY:");
    int extra_line = line_number;
    for (const std::string& line : body)
      log_manager.writeLog(LogLevel::MILESTONE, "\tline %d: %s", extra_line++, line.c_str());
    return false;
  }
  // With a frame count of 0 or less the loop never runs, so an empty body gets this far and is
  // refused for having no frames.
  if (sprite.getFrameCount() > 0)
    return true;
  log_manager.writeLog("RM::loadSprite(): Error! No frame data to add.");
  return false;
}

bool SpriteReader::readFooter() {
  std::list<std::string> data;
  if (!readData("FOOTER", data))
    return false;
  // A "version" line without a value also counts as missing. Other lines left in the footer are
  // only logged and do not fail the load.
  if (matchLineStr(data, "version").empty()) {
    LogManager::getInstance().writeLog("RM::loadSprite(): Error! Missing '%s' in FOOTER (line %d).",
                                       "version", line_number);
    return false;
  }
  if (!data.empty())
    reportLeftOver(data, "RM::loadSprite(): Warning! Unused FOOTER lines:");
  return true;
}

std::unique_ptr<Sprite> SpriteReader::read(const std::string& label) {
  // State from an earlier read must not carry over: a palette left behind would make parseFrame
  // expect rows of keys in a file that has none.
  line_number = 0;
  lines_read = 0;
  palette.clear();
  Header header;
  if (!readHeader(header))
    return nullptr;
  writeSummary(header);
  std::list<std::string> body;
  // The closing tag stays uncounted here; readFrames adds it after the last frame.
  if (!readData("BODY", body, false))
    return nullptr;
  std::unique_ptr<Sprite> sprite = createSprite(header);
  // The order matters: the sprite is tested before it is dereferenced, and the footer is read only
  // once the body has passed.
  if (!sprite || !readFrames(body, header, *sprite) || !readFooter())
    return nullptr;
  // Set before writeFrames, which logs the label.
  sprite->setLabel(label);
  writeFrames(*sprite);
  return sprite;
}

std::unique_ptr<Sprite> readSprite(std::string filename, std::string label) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog("RM::loadSprite(): Loading sprite '%s'.", filename.c_str());
  std::string contents;
  // The kind of file decides the size limit here and the reader below, so both places must use the
  // same test.
  if (!readSpriteFile(filename, isXpFile(filename) ? XpReader::maxFileBytes(filename) : SpriteReader::MAX_FILE_BYTES, contents))
    return notLoaded(label);
  log_manager.writeLog(LogLevel::MILESTONE, "RM::loadSprite(): Opened file '%s'.", filename.c_str());
  std::istringstream file(contents);
  std::unique_ptr<Sprite> sprite =
      isXpFile(filename) ? XpReader(file, filename).read(label) : SpriteReader(file).read(label);
  if (!sprite)
    return notLoaded(label);
  log_manager.writeLog("RM::loadSprite(): Sprite '%s' loaded.", label.c_str());
  return sprite;
}

bool readSpriteFile(const std::string& filename, std::size_t max_bytes, std::string& contents) {
  std::string reason;
  if (platform::readFile(filename, contents, reason, max_bytes))
    return true;
  const LogManager& log_manager = LogManager::getInstance();
  // The reason comes as text, not as an error code, so a missing file is recognised by comparing
  // it with the platform's text for ENOENT; that case gets the message without a reason.
  if (reason == platform::errorText(ENOENT))
    log_manager.writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
  else
    log_manager.writeLog("RM::loadSprite(): Error! Cannot open file '%s' (%s).", filename.c_str(),
                         reason.c_str());
  return false;
}

}  // namespace ov
