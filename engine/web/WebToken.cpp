#include <orvik/web/WebToken.h>

#include <sys/random.h>

#include <cstddef>
#include <cstdint>

namespace ov {

namespace {

const std::size_t RANDOM_BYTES = 16;

}  // namespace

int WebToken::generate() {
  std::uint8_t bytes[RANDOM_BYTES];
  std::size_t got = 0;
  while (got < RANDOM_BYTES) {
    ssize_t read = getrandom(bytes + got, RANDOM_BYTES - got, 0);
    if (read <= 0)
      return -1;
    got += static_cast<std::size_t>(read);
  }
  static const char digits[] = "0123456789abcdef";
  token.clear();
  for (std::uint8_t byte : bytes) {
    token.push_back(digits[byte >> 4]);
    token.push_back(digits[byte & 15]);
  }
  return 0;
}

const std::string& WebToken::reveal() const { return token; }

bool WebToken::matches(const std::string& offered) const {
  if (token.empty())
    return false;
  // Every byte of the token is looked at whatever the offer's length, so the time taken
  // says nothing of how much of it was right.
  unsigned difference = offered.size() == token.size() ? 0u : 1u;
  for (std::size_t i = 0; i < token.size(); i++) {
    unsigned char theirs = i < offered.size() ? static_cast<unsigned char>(offered[i]) : 0;
    difference |= static_cast<unsigned char>(token[i]) ^ theirs;
  }
  volatile unsigned result = difference;
  return result == 0;
}

const char* WebToken::redacted() { return "<secret>"; }

}  // namespace ov
