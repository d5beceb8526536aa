#ifndef OV_WEB_SETTINGS_H
#define OV_WEB_SETTINGS_H

#include <string>

namespace ov {

/// Where the web front end listens and how many spectators it takes: "web_address" and
/// "web_spectators" of the configuration, the first overridden by ORVIK_WEB.
class WebSettings {
 public:
  static constexpr int DEFAULT_PORT = 8080;
  static constexpr int DEFAULT_SPECTATORS = 100;
  static constexpr int MAX_SPECTATORS = 10000;

  /// Reads the configuration's text and the environment; 0, or -1 with a log line naming
  /// the value refused.
  int load(const std::string& config_text);

  /// Splits "ADDRESS:PORT" ("[IPv6]:PORT" for an IPv6 address); false when it is not that.
  static bool parseAddress(const std::string& text, std::string& address, int& port);

  /// The address as a URL's host: in brackets when it is IPv6.
  std::string urlHost() const;

  std::string address = "127.0.0.1";
  int port = DEFAULT_PORT;
  int max_spectators = DEFAULT_SPECTATORS;
};

}  // namespace ov

#endif
