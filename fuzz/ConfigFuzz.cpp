// Bytes as a configuration file, read with readConfig and applied with loadConfig; the same
// bytes are also applied directly as configuration text, then the settings are printed.
// Whatever the text, the window and grid sizes stay positive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <orvik/core/Config.h>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ovfuzz::FuzzInput input;
  static bool ready = (ovfuzz::quietLog(), setenv("ORVIK_CONFIG", input.path().c_str(), 1) == 0);
  if (!ready)
    std::abort();
  input.write(data, size);
  ov::Config& config = ov::Config::getInstance();
  config.loadConfig("");
  config.loadConfig(std::string(reinterpret_cast<const char*>(data), size));
  config.printConfig();
  if (config.getWindowHorizontalPixels() <= 0 || config.getWindowVerticalPixels() <= 0 ||
      config.getWindowHorizontalChars() <= 0 || config.getWindowVerticalChars() <= 0)
    std::abort();
  return 0;
}
