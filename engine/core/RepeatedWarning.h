#ifndef OV_REPEATED_WARNING_H
#define OV_REPEATED_WARNING_H

#include <cstdint>

namespace ov {

/// A warning that can come again frame after frame while its cause lasts (a flooding peer, a
/// process out of descriptors): its first time is written in full and the times that follow
/// are only counted, until a second has passed without it, another kind of it comes, or the
/// owner ends it; then one line gives the count, when there was more than the first.
class RepeatedWarning {
 public:
  /// How long the warning must stay away before its run ends.
  static constexpr int64_t QUIET_MICROSECONDS = 1000000;

  /// `count_format` is the line that ends a run, printf-style, given the number of times in
  /// the run and then its kind.
  explicit RepeatedWarning(const char* count_format);

  /// Notes one time of the warning; true when the caller is to write it in full: the first
  /// time of a run. A new kind ends the run of the one before.
  [[nodiscard]] bool happens(int kind = 0);

  /// Notes a time when the warning did not come; ends a run that has been quiet long enough.
  void quiet();

  /// Ends the run now.
  void end();

 private:
  const char* count_format;
  bool running = false;
  int kind = 0;
  int count = 0;
  int64_t last_time = 0;
};

}  // namespace ov

#endif
