/*
 * Builds the string straight from the stream's buffer, so whitespace is kept and a failed open
 * gives an empty range.
 */
#include "support/Text.h"

#include <fstream>
#include <iterator>

namespace ovtest {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ovtest
