#ifndef OV_RNG_H
#define OV_RNG_H

#include <array>
#include <cstdint>
#include <string>

namespace ov {

/// A seeded random generator: PCG32 (O'Neill's PCG-XSH-RR, 64-bit state, 32-bit output),
/// computed with fixed-width integer arithmetic only, so the same seed gives the same numbers
/// on every machine and build. Rng(42, 54) gives the numbers of the PCG family's reference
/// demonstration. Its state can be kept and put back, also as attribute text.
class Rng {
 public:
  /// The state: the 64-bit state word and the odd increment that selects the stream.
  using State = std::array<std::uint64_t, 2>;

  static constexpr std::uint64_t DEFAULT_STREAM = 54;

  /// Seeded with `seed` on `stream`, as the reference pcg32_srandom does.
  explicit Rng(std::uint64_t seed = 0, std::uint64_t stream = DEFAULT_STREAM);

  /// Starts again from `seed` on `stream`.
  void seed(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

  /// The next 32 bits.
  std::uint32_t next() {
    std::uint64_t old = state;
    state = old * MULTIPLIER + increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  }

  /// A number below `bound` (1 or more), every one equally likely; 0 for a bound of 0.
  std::uint32_t below(std::uint32_t bound) {
    // Lemire's multiply-and-shift: the high word of an output times bound, rejecting the few
    // outputs whose low word falls in the short range, so that the one division is rare.
    std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
      std::uint32_t threshold = (0u - bound) % bound;
      while (low < threshold) {
        product = static_cast<std::uint64_t>(next()) * bound;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<std::uint32_t>(product >> 32);
  }

  /// An integer from `low` to `high`, both included, every one equally likely; the bounds
  /// may come in either order.
  int getInt(int low, int high);

  /// A number in [0, 1) on a grid of 2^-53, from two outputs.
  double getFloat();

  /// The sum of `count` dice of `sides` sides each; -1 with a log line unless
  /// 1 <= count <= MAX_DICE, 1 <= sides and count * sides fits an int.
  int roll(int count, int sides);

  /// An index below `count`, every one equally likely; -1 with a log line for count < 1.
  int choose(int count);

  State getState() const;

  /// Puts back a state of getState(); -1 with a log line for an even increment, which no
  /// generator has.
  int setState(const State& new_state);

  /// The state as one attribute pair: "rng_state:" and both words in hexadecimal joined by
  /// a dash, then a comma.
  std::string serialize() const;

  /// Applies the "rng_state" pair of attribute text; 0 when it was applied, -1 with a log
  /// line when the text holds none or a malformed one (the state is then kept).
  int deserialize(const std::string& text);

  static constexpr int MAX_DICE = 1000000;

 private:
  static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;

  std::uint64_t state = 0;
  std::uint64_t increment = 1;
};

}  // namespace ov

#endif
