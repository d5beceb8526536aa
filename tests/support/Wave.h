#ifndef OV_TEST_WAVE_H
#define OV_TEST_WAVE_H

#include <cstddef>
#include <string>
#include <vector>

namespace ovtest {

class TempDir;

/// Writes into `dir` a configuration of OpenAL Soft (for ALSOFT_CONF) that mixes into the wave
/// file `mix_path` instead of a sound card, and returns its path.
std::string waveDeviceConfig(const TempDir& dir, const std::string& mix_path);

/// Writes into `dir` a configuration of OpenAL Soft that names a device that cannot be opened,
/// as on a machine without a sound card, and returns its path.
std::string missingDeviceConfig(const TempDir& dir);

/// The samples of a wave file as numbers in [-1, 1], whatever its sample format, from the
/// start of its data on; empty when the header cannot be read.
std::vector<float> waveSamples(const std::string& path);

/// Whether any sample in [from, to) is louder than a faint hiss.
bool anyAudible(const std::vector<float>& samples, size_t from, size_t to);

}  // namespace ovtest

#endif
