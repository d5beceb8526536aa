#ifndef OV_WEB_TOKEN_H
#define OV_WEB_TOKEN_H

#include <string>

namespace ov {

/// The player's secret: 128 random bits from the kernel, written as 32 hexadecimal digits.
/// It goes in the player's address and is compared in constant time; the log only ever sees
/// its redacted form.
class WebToken {
 public:
  /// A fresh token; 0, or -1 when the kernel gave no random bytes.
  int generate();

  /// The token itself, for the player's address only.
  const std::string& reveal() const;

  /// Whether `offered` is the token, taking the same time whatever it holds of it.
  bool matches(const std::string& offered) const;

  /// What the log shows in its place.
  static const char* redacted();

 private:
  std::string token;
};

}  // namespace ov

#endif
