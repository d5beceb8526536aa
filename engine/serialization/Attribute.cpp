/*
 * Decides which attributes a request selects and converts single values to and from their text.
 * Lookups go through lookUp(), which depends on an earlier match() call with the text to read.
 */
#include <orvik/serialization/Attribute.h>

#include <cstdlib>
#include <limits>

#include <orvik/core/LogManager.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

// With the token "TYPE,", a request of "TYPE" selects nothing, while "TYPE," selects the
// attribute.
bool isSelected(const std::string& request, const std::string& token, bool modified) {
  return request == "ALL" || (request.empty() && modified) || request.find(token) != std::string::npos;
}

bool lookUp(const std::string& key, std::string& value) {
  // The empty text makes match() search the stored pairs instead of parsing.
  value = match("", key);
  return !value.empty();
}

bool isAnyFlagSet(const bool* flags, int count, LogLevel level, const char* owner) {
  for (int i = 0; i < count; i++) {
    LogManager::getInstance().writeLog(level, "%s: %d is %s", owner, i, flags[i] ? "true" : "false");
    if (flags[i])
      return true;
  }
  return false;
}

std::string attributePair(const std::string& key, const std::string& value) {
  return key + ":" + value + ",";
}

int readInt(const std::string& value) {
  // The wider type leaves room to clamp: "3000000000" gives 2147483647, where a plain cast to int
  // would not.
  long long number = std::strtoll(value.c_str(), nullptr, 10);
  if (number > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (number < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(number);
}

float readFloat(const std::string& value) { return std::strtof(value.c_str(), nullptr); }

bool readBool(const std::string& value) { return value == "true"; }

std::string toString(Path path) {
  std::string text;
  for (Vector point : path.getPoints())
    text += toString(point.getX()) + ";" + toString(point.getY()) + "|";
  return text;
}

}  // namespace ov
