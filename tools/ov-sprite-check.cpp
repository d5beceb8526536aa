// Checks sprite files and REXPaint pictures (.xp, and .xpa lists of them) with the engine's own
// readers: prints every message the reader writes, at every level, without the log's time and
// step prefix, and exits 0 only when every file loaded.

#include <climits>
#include <iostream>
#include <string>

#include <orvik/core/LogManager.h>
#include <orvik/resources/SpriteReader.h>

namespace {

std::string labelOf(std::string path) {
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos)
    path.erase(0, slash + 1);
  for (const std::string suffix : {"-spr.txt", ".txt", ".xpa", ".xp"}) {
    if (path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
      path.erase(path.size() - suffix.size());
      break;
    }
  }
  return path;
}

/// Answers --help and --version; true when the argument was one of them.
bool answerOption(const std::string& argument) {
  if (argument == "--version") {
    std::cout << "ov-sprite-check " << ORVIK_VERSION_TEXT << '\n';
    return true;
  }
  if (argument == "--help") {
    std::cout << "Usage: ov-sprite-check FILE...\n"
                 "Reads each sprite file (.txt), REXPaint picture (.xp) or list of pictures (.xpa)\n"
                 "with the Orvik engine's own reader and prints every message it has about it.\n"
                 "Exits 0 when every file loads, 1 otherwise. See ov-sprite-check(1).\n";
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::cerr << "usage: ov-sprite-check FILE...\n";
    return 1;
  }
  if (argc == 2 && answerOption(argv[1]))
    return 0;
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  log_manager.setLogLevel(INT_MAX);
  log_manager.setLineSink([](const std::string& message) { std::cout << message << '\n'; });
  bool all_loaded = true;
  for (int i = 1; i < argc; i++)
    if (!ov::readSprite(argv[i], labelOf(argv[i])))
      all_loaded = false;
  return all_loaded ? 0 : 1;
}
