#include <orvik/resources/XpReader.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include <orvik/core/LogManager.h>
#include <orvik/serialization/Attribute.h>

namespace ov {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The folder part of a file name, with its slash; "" for a file in the working folder.
std::string folderOf(const std::string& filename) {
  std::size_t slash = filename.find_last_of('/');
  return slash == std::string::npos ? "" : filename.substr(0, slash + 1);
}

/// The lines of a ".xpa" list: its slowdown line and its file names, without blank lines and
/// carriage returns.
std::vector<std::string> listLines(std::istream& file) {
  std::vector<std::string> lines;
  std::string line;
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

bool XpReader::readFrame(std::istream& picture_file, const std::string& name, Frame& frame,
                         int& layer_count) {
  std::string data((std::istreambuf_iterator<char>(picture_file)), std::istreambuf_iterator<char>());
  XpFile picture;
  std::string error;
  if (!picture.read(data, error) || !picture.merge(frame, error)) {
    refuse("REXPaint file '" + name + "': " + error + ".");
    return false;
  }
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "\t     Version: %d", picture.version);
  log_manager.writeLog(LogLevel::DETAIL, "\t      Layers: %d", static_cast<int>(picture.layers.size()));
  layer_count = static_cast<int>(picture.layers.size());
  return true;
}

std::unique_ptr<Sprite> XpReader::readPicture(const std::string& label) {
  Frame frame;
  int layer_count = 0;
  if (!readFrame(file, filename, frame, layer_count))
    return nullptr;
  return makeSprite({frame}, 0, label);
}

std::unique_ptr<Sprite> XpReader::readList(const std::string& label) {
  int slowdown = 0;
  std::vector<Frame> frames;
  std::vector<std::string> lines = listLines(file);
  for (std::size_t i = 0; i < lines.size(); i++) {
    const std::string& line = lines[i];
    if (line.empty())
      continue;
    if (line.compare(0, 9, "slowdown ") == 0) {
      slowdown = readInt(line.substr(9));
      continue;
    }
    if (!isXpFile(line) || endsWith(line, ".xpa")) {
      refuse("Line " + std::to_string(i + 1) + ": '" + line + "' is neither 'slowdown N' nor a '.xp' file.");
      return nullptr;
    }
    std::string picture_name = folderOf(filename) + line;
    std::ifstream picture_file(picture_name, std::ios::binary);
    if (!picture_file) {
      refuse("Cannot open file '" + picture_name + "'.");
      return nullptr;
    }
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "\t     Frame %d: '%s'",
                                       static_cast<int>(frames.size()) + 1, picture_name.c_str());
    Frame frame;
    int layer_count = 0;
    if (!readFrame(picture_file, picture_name, frame, layer_count))
      return nullptr;
    if (!frames.empty() &&
        (frame.getWidth() != frames[0].getWidth() || frame.getHeight() != frames[0].getHeight())) {
      refuse("Frame " + std::to_string(frames.size() + 1) + " is " + std::to_string(frame.getWidth()) +
             " x " + std::to_string(frame.getHeight()) + ", frame 1 " + std::to_string(frames[0].getWidth()) +
             " x " + std::to_string(frames[0].getHeight()) + ".");
      return nullptr;
    }
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) {
    refuse("No '.xp' file listed.");
    return nullptr;
  }
  return makeSprite(frames, slowdown, label);
}

std::unique_ptr<Sprite> XpReader::makeSprite(const std::vector<Frame>& frames, int slowdown,
                                             const std::string& label) {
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
  std::vector<std::string> files{filename};
  if (!endsWith(filename, ".xpa"))
    return files;
  std::ifstream list(filename);
  for (const std::string& line : listLines(list))
    if (!line.empty() && line.compare(0, 9, "slowdown ") != 0)
      files.push_back(folderOf(filename) + line);
  return files;
}

}  // namespace ov
