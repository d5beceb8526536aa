#ifndef OV_TEST_TEXT_H
#define OV_TEST_TEXT_H

#include <string>

namespace ovtest {

/// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace ovtest

#endif
