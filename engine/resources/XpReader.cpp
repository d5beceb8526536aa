/*
 * Turns a picture, or a list of pictures, into a Sprite, choosing between them by the ending of
 * the file name. Both ways pass each picture's bytes through readFrame, which reads and merges it,
 * and finish in makeSprite. A list is all or nothing: readList gathers frames through addListed,
 * and the first fault logs its reason and gives up the whole sprite. spriteSourceFiles goes
 * through the same list lines without reading the pictures, so that SpriteWatcher can follow every
 * file the sprite depends on.
 */
#include <orvik/resources/XpReader.h>

#include <iterator>
#include <sstream>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/SpriteReader.h>
#include <orvik/serialization/Attribute.h>

namespace ov {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction is unsigned and would wrap round for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The folder part of a file name, with its slash; "" for a file in the working folder.
std::string folderOf(const std::string& filename) {
  std::size_t slash = filename.find_last_of('/');
  return slash == std::string::npos ? "" : filename.substr(0, slash + 1);
}

/// The lines of a ".xpa" list, without carriage returns.
std::vector<std::string> listLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream file(text);
  std::string line;
  // A last line without a newline still counts, and empty lines are kept, so that an index plus 1
  // is the line number shown in messages.
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void refuse(const std::string& what) {
  LogManager::getInstance().writeLog("RM::loadSprite(): Error! %s", what.c_str());
}

}  // namespace

XpReader::XpReader(std::istream& new_file, std::string new_filename)
    : file(new_file), filename(std::move(new_filename)) {}

std::unique_ptr<Sprite> XpReader::read(const std::string& label) {
  return endsWith(filename, ".xpa") ? readList(label) : readPicture(label);
}

std::size_t XpReader::maxFileBytes(const std::string& filename) {
  return endsWith(filename, ".xpa") ? MAX_LIST_BYTES : MAX_PICTURE_BYTES;
}

bool XpReader::readFrame(const std::string& data, const std::string& name, Frame& frame) {
  XpFile picture;
  std::string error;
  // merge runs only after a successful read, which leaves `error` empty and at least one layer in
  // the picture.
  if (!picture.read(data, error) || !picture.merge(frame, error)) {
    // SpriteWatcher searches for the end of this line, from the quote after the name to the full
    // stop, so a change of wording here must be made there too.
    refuse("REXPaint file '" + name + "': " + error + ".");
    return false;
  }
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "\t     Version: %d", picture.version);
  log_manager.writeLog(LogLevel::DETAIL, "\t      Layers: %d", static_cast<int>(picture.layers.size()));
  return true;
}

std::unique_ptr<Sprite> XpReader::readPicture(const std::string& label) {
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Frame frame;
  if (!readFrame(data, filename, frame))
    return nullptr;
  return makeSprite({frame}, 0, label);
}

bool XpReader::addListed(const std::string& line, std::vector<Frame>& frames, long& cells) const {
  // Checked before the picture is opened, so the line after the 1000th frame costs no reading.
  if (static_cast<int>(frames.size()) == MAX_LIST_FRAMES) {
    refuse("A list makes at most " + std::to_string(MAX_LIST_FRAMES) + " frames.");
    return false;
  }
  // Names in a list are relative to the list's own folder: "walk1.xp" in "art/walk.xpa" means
  // "art/walk1.xp".
  std::string picture_name = folderOf(filename) + line;
  std::string data;
  if (!readSpriteFile(picture_name, MAX_PICTURE_BYTES, data))
    return false;
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "\t     Frame %d: '%s'",
                                     static_cast<int>(frames.size()) + 1, picture_name.c_str());
  Frame frame;
  if (!readFrame(data, picture_name, frame))
    return false;
  // The first frame sets the size for all, which lets makeSprite take width and height from it
  // alone.
  if (!frames.empty() &&
      (frame.getWidth() != frames[0].getWidth() || frame.getHeight() != frames[0].getHeight())) {
    refuse("Frame " + std::to_string(frames.size() + 1) + " is " + std::to_string(frame.getWidth()) + " x " +
           std::to_string(frame.getHeight()) + ", frame 1 " + std::to_string(frames[0].getWidth()) + " x " +
           std::to_string(frames[0].getHeight()) + ".");
    return false;
  }
  // The total is carried from line to line by readList. Four pictures of 1,000,000 cells just fit;
  // a fifth of any size is refused.
  cells += static_cast<long>(frame.getWidth()) * frame.getHeight();
  if (cells > MAX_LIST_CELLS) {
    refuse("The frames listed up to frame " + std::to_string(frames.size() + 1) + " hold " +
           std::to_string(cells) + " cells; a list makes at most " + std::to_string(MAX_LIST_CELLS) + ".");
    return false;
  }
  frames.push_back(std::move(frame));
  return true;
}

std::unique_ptr<Sprite> XpReader::readList(const std::string& label) {
  int slowdown = 0;
  std::vector<Frame> frames;
  long cells = 0;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines = listLines(text);
  for (std::size_t i = 0; i < lines.size(); i++) {
    const std::string& line = lines[i];
    // The length is taken without the carriage return: 4096 bytes pass, 4097 do not.
    if (line.size() > MAX_LIST_LINE_BYTES) {
      refuse("Line " + std::to_string(i + 1) + " is longer than " + std::to_string(MAX_LIST_LINE_BYTES) +
             " bytes.");
      return nullptr;
    }
    if (line.empty())
      continue;
    // The prefix is 9 characters with its space, so "slowdown 3" hands "3" to readInt. The line
    // may stand anywhere in the list, as the value is used only after the loop.
    if (line.compare(0, 9, "slowdown ") == 0) {
      slowdown = readInt(line.substr(9));
      continue;
    }
    // isXpFile accepts lists too, so these are ruled out separately; a list can therefore not name
    // itself or another list.
    if (!isXpFile(line) || endsWith(line, ".xpa")) {
      refuse("Line " + std::to_string(i + 1) + ": '" + line + "' is neither 'slowdown N' nor a '.xp' file.");
      return nullptr;
    }
    if (!addListed(line, frames, cells))
      return nullptr;
  }
  // Besides reporting an empty list, this keeps makeSprite from being called without frames.
  if (frames.empty()) {
    refuse("No '.xp' file listed.");
    return nullptr;
  }
  return makeSprite(frames, slowdown, label);
}

std::unique_ptr<Sprite> XpReader::makeSprite(const std::vector<Frame>& frames, int slowdown,
                                             const std::string& label) {
  // `frames` must not be empty, since the sprite's size is read from its first element.
  auto sprite = std::make_unique<Sprite>(static_cast<int>(frames.size()));
  sprite->setWidth(frames[0].getWidth());
  sprite->setHeight(frames[0].getHeight());
  sprite->setSlowdown(slowdown);
  for (const Frame& frame : frames)
    sprite->addFrame(frame);
  sprite->setLabel(label);
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "\t      Frames: %d", sprite->getFrameCount());
  log_manager.writeLog(LogLevel::DETAIL, "\t       Width: %d", sprite->getWidth());
  log_manager.writeLog(LogLevel::DETAIL, "\t      Height: %d", sprite->getHeight());
  log_manager.writeLog(LogLevel::DETAIL, "\t    Slowdown: %d", sprite->getSlowdown());
  return sprite;
}

bool isXpFile(const std::string& filename) { return endsWith(filename, ".xp") || endsWith(filename, ".xpa"); }

std::vector<std::string> spriteSourceFiles(const std::string& filename) {
  // The named file comes first, ahead of any pictures; SpriteWatcher::stampsOf relies on that
  // place to tell a missing sprite file from a missing picture.
  std::vector<std::string> files{filename};
  if (!endsWith(filename, ".xpa"))
    return files;
  std::string text;
  std::string reason;
  platform::readFile(filename, text, reason, XpReader::MAX_LIST_BYTES);
  // Skips the same lines as readList but does not check the endings, so a name that readList would
  // refuse is listed as well.
  for (const std::string& line : listLines(text))
    if (!line.empty() && line.compare(0, 9, "slowdown ") != 0)
      files.push_back(folderOf(filename) + line);
  return files;
}

}  // namespace ov
