/*
 * Tests for sound by opening the default device once and closing it again, with standard error
 * captured meanwhile so that the library's messages can be logged line by line.
 */
#include <orvik/resources/AudioDevice.h>

#include <AL/alc.h>

#include <sstream>
#include <string>

#include <orvik/core/LibraryLog.h>
#include <orvik/platform/Platform.h>

namespace ov {

bool AudioDevice::isAvailable() {
  // A static local is initialised once, so later calls return the first answer even if a device
  // has since appeared.
  static const bool available = probe();
  return available;
}

bool AudioDevice::probe() {
  bool opened = false;
  std::string complaints = platform::captureStandardError([&opened] {
    ALCdevice* p_device = alcOpenDevice(nullptr);
    opened = p_device != nullptr;
    if (p_device)
      alcCloseDevice(p_device);
  });
  LibraryLog openal_log("OpenAL");
  std::istringstream lines(complaints);
  for (std::string line; std::getline(lines, line);)
    openal_log.write(line);
  return opened;
}

}  // namespace ov
