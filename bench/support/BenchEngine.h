#ifndef OV_BENCH_ENGINE_H
#define OV_BENCH_ENGINE_H

#include <string>

namespace ovbench {

/// The whole engine started for a benchmark, from a configuration file in a fresh temporary
/// folder that also takes the log; shut down and the folder removed on destruction.
class BenchEngine {
 public:
  /// `config` holds configuration items ("key:value,"); the test font is added to them.
  explicit BenchEngine(const std::string& config);
  ~BenchEngine();
  BenchEngine(const BenchEngine&) = delete;
  BenchEngine& operator=(const BenchEngine&) = delete;

  /// False when the game manager failed to start; the reason is in the log.
  bool started() const;

 private:
  std::string dir;
  bool is_started = false;
};

}  // namespace ovbench

#endif
