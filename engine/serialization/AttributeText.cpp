/*
 * Parses attribute text into a list of pairs kept at file scope and answers lookups from it.
 * match() with a text replaces the list through parse(); with an empty one it only searches, so
 * many keys can be read after a single parse. The next non-empty text, from whichever caller,
 * discards the earlier pairs. The toString() overloads produce values for such text.
 */
#include <orvik/serialization/AttributeText.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include <orvik/core/LogManager.h>

namespace ov {

namespace {

struct Pair {
  std::string key;
  std::string value;
};

std::vector<Pair> stored_parse;

std::string withoutWhiteSpace(const std::string& text) {
  std::string stripped;
  stripped.reserve(text.size());
  // isspace() is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      stripped += c;
  return stripped;
}

// Adjacent, leading and trailing separators yield no piece, so the comma that ends the last pair
// adds nothing: "a:1,b:2," gives two pieces.
std::vector<std::string> splitSkippingEmpty(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream stream(text);
  while (std::getline(stream, piece, separator))
    if (!piece.empty())
      pieces.push_back(piece);
  return pieces;
}

void parse(const std::string& text) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string stripped = withoutWhiteSpace(text);
  stored_parse.clear();
  // Used only for the log: "a:1,b:2," counts 3 here although two pairs are stored.
  int allocated = static_cast<int>(std::count(stripped.begin(), stripped.end(), ',')) + 1;
  log_manager.writeLog(LogLevel::PARSE, "match(): number of elements allocated is %d", allocated);
  for (const std::string& piece : splitSkippingEmpty(stripped, ',')) {
    log_manager.writeLog(LogLevel::PARSE, "\titem number %d", static_cast<int>(stored_parse.size()));
    log_manager.writeLog(LogLevel::PARSE_ITEM, "\tp_element is '%s' (%p)", piece.c_str(),
                         static_cast<const void*>(piece.c_str()));
    // Only the first two parts are used, so a value cannot contain a colon: "a:b:c" stores a with
    // b.
    std::vector<std::string> parts = splitSkippingEmpty(piece, ':');
    // A piece made of colons alone ends the parse; the pairs before it stay.
    if (parts.empty())
      break;
    log_manager.writeLog(LogLevel::PARSE_ITEM, "\ttoken is '%s' (%p)", parts[0].c_str(),
                         static_cast<const void*>(parts[0].c_str()));
    Pair pair{parts[0], parts.size() > 1 ? parts[1] : ""};
    log_manager.writeLog(LogLevel::PARSE, "\tkey %s", pair.key.c_str());
    log_manager.writeLog(LogLevel::PARSE, "\tval %s", pair.value.c_str());
    stored_parse.push_back(pair);
  }
  log_manager.writeLog(LogLevel::PARSE, "match(): parsed.");
  for (size_t i = 0; i < stored_parse.size(); i++)
    log_manager.writeLog(LogLevel::PARSE_ITEM, "\t%d  %s : %s", static_cast<int>(i),
                         stored_parse[i].key.c_str(), stored_parse[i].value.c_str());
}

}  // namespace

std::string match(std::string text, std::string key) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::PARSE, "match(\"%s\", \"%s\")", text.c_str(), key.c_str());
  if (!text.empty())
    parse(text);
  log_manager.writeLog(LogLevel::PARSE, "match(): Looking for match '%s' among %d items.", key.c_str(),
                       static_cast<int>(stored_parse.size()));
  for (size_t j = 0; j < stored_parse.size(); j++) {
    log_manager.writeLog(LogLevel::PARSE_ITEM, "match(): %d: %s == %s?", static_cast<int>(j),
                         stored_parse[j].key.c_str(), key.c_str());
    if (stored_parse[j].key == key)
      return stored_parse[j].value;
  }
  // The same result as for a key stored without a value, such as "a:".
  return "";
}

std::string toString(int value) { return std::to_string(value); }

std::string toString(float value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

std::string toString(bool value) { return value ? "true" : "false"; }

}  // namespace ov
