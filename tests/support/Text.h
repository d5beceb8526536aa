#ifndef OV_TEST_TEXT_H
#define OV_TEST_TEXT_H

#include <string>
#include <vector>

namespace ovtest {

/// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);

/// The lines of a text, without their line feeds.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace ovtest

#endif
