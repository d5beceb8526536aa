/*
 * Builds seeding, ranges, dice and saved states on the inline next() and below(). The number and
 * order of draws are part of what a seed gives, so one call more or less shifts all later numbers.
 * Refused calls draw nothing and keep the state.
 */
#include <orvik/map/Rng.h>

#include <cinttypes>
#include <cstdio>
#include <limits>

#include <orvik/core/LogManager.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

namespace {

const std::string STATE_KEY = "rng_state";

// Takes 1 to 16 lower-case digits, so that no digit is shifted out of the 64 bits; "1f" gives 1 *
// 16 + 15 = 31.
bool readHexWord(const std::string& text, std::uint64_t& word) {
  if (text.empty() || text.size() > 16)
    return false;
  word = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0)
      return false;
    word = word << 4 | static_cast<std::uint64_t>(digit);
  }
  return true;
}

}  // namespace

Rng::Rng(std::uint64_t seed, std::uint64_t stream) { this->seed(seed, stream); }

void Rng::seed(std::uint64_t seed, std::uint64_t stream) {
  state = 0;
  // Setting the low bit keeps the increment odd, which the full period needs; stream 54 gives 109.
  increment = stream << 1 | 1;
  next();
  state += seed;
  next();
}

int Rng::getInt(int low, int high) {
  if (low > high)
    std::swap(low, high);
  // Counted in 64 bits because the full int range spans 2^32, one too many for below(); a plain
  // next() covers that case. For -3 to 2 the span is 6.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  std::uint32_t offset = span > std::numeric_limits<std::uint32_t>::max() ? next()
                                                                          : below(static_cast<std::uint32_t>(span));
  return static_cast<int>(static_cast<std::int64_t>(low) + offset);
}

double Rng::getFloat() {
  // Drawn in its own statement, since the order of two calls within one expression is not fixed.
  std::uint64_t high = next();
  // Keeps 53 bits, which a double holds exactly, so the result cannot round up to 1.
  std::uint64_t bits = (high << 32 | next()) >> 11;
  return static_cast<double>(bits) * 0x1.0p-53;
}

int Rng::roll(int count, int sides) {
  if (count < 1 || count > MAX_DICE || sides < 1 ||
      static_cast<std::int64_t>(count) * sides > std::numeric_limits<int>::max()) {
    LogManager::getInstance().writeLog("Rng::roll(): Error! Cannot roll %d dice of %d sides.", count, sides);
    return -1;
  }
  int sum = 0;
  for (int i = 0; i < count; i++)
    sum += 1 + static_cast<int>(below(static_cast<std::uint32_t>(sides)));
  return sum;
}

int Rng::choose(int count) {
  if (count < 1) {
    LogManager::getInstance().writeLog("Rng::choose(): Error! Cannot choose among %d.", count);
    return -1;
  }
  return static_cast<int>(below(static_cast<std::uint32_t>(count)));
}

Rng::State Rng::getState() const { return State{state, increment}; }

int Rng::setState(const State& new_state) {
  if ((new_state[1] & 1) == 0) {
    LogManager::getInstance().writeLog("Rng::setState(): Error! The increment %" PRIx64 " is even.", new_state[1]);
    return -1;
  }
  state = new_state[0];
  increment = new_state[1];
  return 0;
}

std::string Rng::serialize() const {
  char words[40];
  std::snprintf(words, sizeof words, "%016" PRIx64 "-%016" PRIx64, state, increment);
  return attributePair(STATE_KEY, words);
}

int Rng::deserialize(const std::string& text) {
  std::string value = match(text, STATE_KEY);
  std::size_t dash = value.find('-');
  State read{};
  // Both words are read into a local first, so a bad second word leaves the generator as it was.
  if (dash == std::string::npos || !readHexWord(value.substr(0, dash), read[0]) ||
      !readHexWord(value.substr(dash + 1), read[1])) {
    LogManager::getInstance().writeLog("Rng::deserialize(): Error! No state in '%s'.", value.c_str());
    return -1;
  }
  return setState(read);
}

}  // namespace ov
