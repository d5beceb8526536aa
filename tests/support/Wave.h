#ifndef OV_TEST_WAVE_H
#define OV_TEST_WAVE_H

#include <cstddef>
#include <string>
#include <vector>

namespace ovtest {

/// The samples of a wave file as numbers in [-1, 1], whatever its sample format, from the
/// start of its data on; empty when the header cannot be read.
std::vector<float> waveSamples(const std::string& path);

/// Whether any sample in [from, to) is louder than a faint hiss.
bool anyAudible(const std::vector<float>& samples, size_t from, size_t to);

}  // namespace ovtest

#endif
