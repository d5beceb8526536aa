#include <orvik/resources/SpriteReader.h>

#include <fstream>
#include <new>

#include <orvik/core/LogManager.h>
#include <orvik/display/Color.h>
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
    const std::string chars = frame.getString();
    for (int row = 0; row < frame.getHeight(); row++)
      log_manager.writeLog(
          LogLevel::TRACE, "\t%s",
          chars.substr(static_cast<size_t>(row) * frame.getWidth(), frame.getWidth()).c_str());
  }
}

}  // namespace

SpriteReader::SpriteReader(std::istream& new_file) : file(new_file) {}

std::string SpriteReader::getLine() {
  std::string line;
  std::getline(file, line);
  if (!file.good()) {
    LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
    return "";
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

bool SpriteReader::readData(const std::string& name, std::list<std::string>& data, bool count_closing_tag) {
  const LogManager& log_manager = LogManager::getInstance();
  const std::string begin = "<" + name + ">";
  const std::string end = "</" + name + ">";
  data.clear();
  std::string line = getLine();
  line_number++;
  if (line != begin) {
    log_manager.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", line_number, begin.c_str(),
                         line.c_str());
    return false;
  }
  for (line = getLine(); line != end; line = getLine()) {
    if (line.empty()) {
      log_manager.writeLog("readData(): Error! Never encountered '%s'.", end.c_str());
      data.clear();
      return false;
    }
    data.push_back(line);
  }
  if (count_closing_tag)
    line_number++;
  return true;
}

bool SpriteReader::takeMatch(std::list<std::string>& data, std::list<std::string>::iterator& line,
                             const std::string& key, std::string& whole, std::string& value) {
  while (line != data.end() && (line->size() < key.size() || line->compare(0, key.size(), key) != 0))
    ++line;
  if (line == data.end())
    return false;
  whole = *line;
  value = whole.size() > key.size() ? whole.substr(key.size() + 1) : "";
  line = data.erase(line);
  line_number++;
  return true;
}

int SpriteReader::matchLineInt(std::list<std::string>& data, const char* key) {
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
  LogManager::getInstance().writeLog("\tError! Line %d: No more frame data.", line_number + 1);
  return Frame();
}

Frame SpriteReader::badFrameLine(const std::string& line) const {
  LogManager::getInstance().writeLog("\tLine %d: '%s'", line_number, line.c_str());
  return Frame();
}

Frame SpriteReader::parseFrame(std::list<std::string>& data, int width, int height) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string chars;
  for (int row = 0; row < height; row++) {
    if (data.empty())
      return noMoreFrameData();
    const std::string& line = data.front();
    line_number++;
    if (width < 0 || line.size() != static_cast<size_t>(width)) {
      log_manager.writeLog("\tError! Line %d: Line length is %d (frame width is %d).", line_number,
                           static_cast<int>(line.size()), width);
      return badFrameLine(line);
    }
    chars += line;
    data.pop_front();
  }
  if (data.empty())
    return noMoreFrameData();
  line_number++;
  if (data.front() != "end") {
    log_manager.writeLog("\tError! Line %d: Expected '%s'.", line_number, "end");
    return badFrameLine(data.front());
  }
  data.pop_front();
  return Frame(width, height, chars);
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
    header.transparency = transparency[0];
  header.slowdown = matchLineInt(data, "slowdown");
  if (header.slowdown == -1) {
    warnAbsent("slowdown");
    header.slowdown = 0;
  }
  if (!data.empty()) {
    reportLeftOver(data, "RM::loadSprite(): Warning! Unused HEADER lines:");
    line_number += static_cast<int>(data.size());
  }
  return true;
}

void SpriteReader::writeSummary(const Header& header) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "\t      Frames: %d", header.frames);
  log_manager.writeLog(LogLevel::DETAIL, "\t       Width: %d", header.width);
  log_manager.writeLog(LogLevel::DETAIL, "\t      Height: %d", header.height);
  log_manager.writeLog(LogLevel::DETAIL, "\t    Slowdown: %d", header.slowdown);
  if (header.transparency)
    log_manager.writeLog(LogLevel::DETAIL, "\tTransparency: %c", header.transparency);
  else
    log_manager.writeLog(LogLevel::DETAIL, "\tTransparency: (none)");
  log_manager.writeLog(LogLevel::DETAIL, "\t       Color: %s", header.color.c_str());
}

std::unique_ptr<Sprite> SpriteReader::createSprite(const Header& header) {
  const LogManager& log_manager = LogManager::getInstance();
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
  if (sprite.getFrameCount() > 0)
    return true;
  log_manager.writeLog("RM::loadSprite(): Error! No frame data to add.");
  return false;
}

bool SpriteReader::readFooter() {
  std::list<std::string> data;
  if (!readData("FOOTER", data))
    return false;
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
  line_number = 0;
  Header header;
  if (!readHeader(header))
    return nullptr;
  writeSummary(header);
  std::list<std::string> body;
  if (!readData("BODY", body, false))
    return nullptr;
  std::unique_ptr<Sprite> sprite = createSprite(header);
  if (!sprite || !readFrames(body, header, *sprite) || !readFooter())
    return nullptr;
  sprite->setLabel(label);
  writeFrames(*sprite);
  return sprite;
}

std::unique_ptr<Sprite> readSprite(std::string filename, std::string label) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog("RM::loadSprite(): Loading sprite '%s'.", filename.c_str());
  std::ifstream file(filename);
  if (!file) {
    log_manager.writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
    return notLoaded(label);
  }
  log_manager.writeLog(LogLevel::MILESTONE, "RM::loadSprite(): Opened file '%s'.", filename.c_str());
  std::unique_ptr<Sprite> sprite = SpriteReader(file).read(label);
  if (!sprite)
    return notLoaded(label);
  log_manager.writeLog("RM::loadSprite(): Sprite '%s' loaded.", label.c_str());
  return sprite;
}

}  // namespace ov
