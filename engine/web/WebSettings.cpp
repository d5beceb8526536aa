/*
 * Turns the configuration text and the environment into the listening address, port and spectator
 * limit. The load picks its two items out as text, lets the environment's address replace the
 * configured one, and has it split into host and port. Missing items leave the members as they
 * were; the first refused value ends the load.
 */
#include <orvik/web/WebSettings.h>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/serialization/Attribute.h>

namespace ov {

namespace {

/// The value of the configuration item `key`, whole: an address holds colons, which the
/// attribute reader would cut it at.
std::string itemValue(const std::string& config_text, const std::string& key) {
  std::string item;
  // One step past the end a comma is supplied, so that the last item is closed like the others.
  for (std::size_t i = 0; i <= config_text.size(); i++) {
    char c = i < config_text.size() ? config_text[i] : ',';
    if (c != ',') {
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
        item.push_back(c);
      continue;
    }
    if (item.size() > key.size() && item.compare(0, key.size() + 1, key + ":") == 0)
      return item.substr(key.size() + 1);
    item.clear();
  }
  return "";
}

}  // namespace

int WebSettings::load(const std::string& config_text) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string configured = itemValue(config_text, "web_address");
  std::string spectators = itemValue(config_text, "web_spectators");
  const char* from_environment = platform::environment("ORVIK_WEB");
  // An empty string from the environment still wins over the configuration, and then address and
  // port stay unchanged.
  std::string chosen = from_environment ? from_environment : configured;
  if (!chosen.empty() && !parseAddress(chosen, address, port)) {
    log_manager.writeLog("WebSettings::load(): Error! '%s' is no ADDRESS:PORT for the web page.", chosen.c_str());
    return -1;
  }
  if (!spectators.empty()) {
    int count = readInt(spectators);
    if (count < 0 || count > MAX_SPECTATORS) {
      log_manager.writeLog("WebSettings::load(): Error! Unsupported web_spectators '%s'.", spectators.c_str());
      return -1;
    }
    max_spectators = count;
  }
  return 0;
}

bool WebSettings::parseAddress(const std::string& text, std::string& address, int& port) {
  std::size_t colon = text.rfind(':');
  // The port takes one to five digits, so the number built below cannot pass 99999 or overflow.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || colon + 6 < text.size())
    return false;
  std::string host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']')
      return false;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    // Without brackets, the last colon of "::1:8080" could belong to the address as well as to the
    // port.
    return false;
  }
  int number = 0;
  for (std::size_t i = colon + 1; i < text.size(); i++) {
    if (text[i] < '0' || text[i] > '9')
      return false;
    number = number * 10 + (text[i] - '0');
  }
  if (number > 65535)
    return false;
  // Written only after every check, so a refusal leaves the caller's values alone.
  address = host;
  port = number;
  return true;
}

std::string WebSettings::urlHost() const {
  return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

}  // namespace ov
