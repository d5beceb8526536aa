/*
 * Stores strings in a deque, whose growth at the end moves no element, so pointers returned
 * earlier stay valid.
 */
#include "Names.h"

#include <deque>

namespace ovpy {

const char* keepName(const std::string& name) {
  static std::deque<std::string> names;
  return names.emplace_back(name).c_str();
}

}  // namespace ovpy
