/*
 * Writes a configuration file into a new temporary folder, points ORVIK_CONFIG at it and starts
 * the game manager; the destructor undoes these steps in reverse order.
 */
#include "support/BenchEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <orvik/core/GameManager.h>

namespace ovbench {

BenchEngine::BenchEngine(const std::string& config) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvik-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    return;
  dir = pattern;
  std::string config_file = dir + "/ov-config.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine starts.
  std::ofstream(config_file) << config << "font_file:" OV_FONT_PATH ",\nlogfile:" << dir << "/orvik.log,\n";
  setenv("ORVIK_CONFIG", config_file.c_str(), 1);
  is_started = ov::GameManager::getInstance().startUp() == 0;
}

BenchEngine::~BenchEngine() {
  ov::GameManager::getInstance().shutDown();
  unsetenv("ORVIK_CONFIG");
  if (!dir.empty())
    std::filesystem::remove_all(dir);
}

bool BenchEngine::started() const { return is_started; }

}  // namespace ovbench
