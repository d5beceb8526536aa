/*
 * Writes OpenAL Soft configurations that either record the mix to a file or name a device that
 * will not open, and decodes a recorded file into floats to be tested for sound. Both
 * configurations use the same file name, so a second one in the same folder replaces the first.
 */
#include "support/Wave.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace ovtest {

std::string waveDeviceConfig(const TempDir& dir, const std::string& mix_path) {
  return dir.write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + mix_path + "\n");
}

std::string missingDeviceConfig(const TempDir& dir) {
  return dir.write("alsoft.conf", "[general]\ndrivers=oss\n[oss]\ndevice=/nonexistent/dsp\n");
}

std::vector<float> waveSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Wave files are little-endian, so the highest byte is taken first: 44 AC 00 00 gives 0xAC44, or
  // 44100.
  auto number = [&](size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--)
      value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  uint32_t format = 0;
  uint32_t bits = 0;
  // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE".
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id(&bytes[at], 4);
    uint32_t size = number(at + 4, 4);
    if (id == "fmt ") {
      format = number(at + 8, 2);
      bits = number(at + 22, 2);
      // 0xFFFE marks the extensible format; the real format code then opens the sub-format field,
      // 24 bytes into the chunk's body.
      if (format == 0xFFFE)
        format = number(at + 32, 2);
    }
    if (id == "data")
      break;
    at += 8 + size;
  }
  std::vector<float> samples;
  // `bits` is still 0 when no format chunk came before the data; the loop must not start then, as
  // it would step by nothing.
  for (size_t s = at + 8; s + bits / 8 <= bytes.size() && bits > 0; s += bits / 8) {
    if (format == 3 && bits == 32) {
      uint32_t raw = number(s, 4);
      float value;
      std::memcpy(&value, &raw, 4);
      samples.push_back(value);
    } else if (bits == 16) {
      // 16-bit samples are signed, so 16384 gives 0.5; 8-bit ones are unsigned around 128, so 192
      // gives 0.5 as well.
      samples.push_back(static_cast<int16_t>(number(s, 2)) / 32768.0f);
    } else if (bits == 8) {
      samples.push_back((static_cast<int>(number(s, 1)) - 128) / 128.0f);
    }
  }
  return samples;
}

// A range past the last sample is cut short, and an empty one is silent. The threshold is one
// percent of full scale, about 328 in 16-bit samples.
bool anyAudible(const std::vector<float>& samples, size_t from, size_t to) {
  for (size_t i = from; i < to && i < samples.size(); i++)
    if (std::fabs(samples[i]) > 0.01f)
      return true;
  return false;
}

}  // namespace ovtest
