#ifndef OV_FUZZ_INPUT_H
#define OV_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ovfuzz {

/// The file that a fuzz target hands to the engine: an in-memory file that each input
/// overwrites, reachable under `path()` like any file on disk.
class FuzzInput {
 public:
  FuzzInput();
  ~FuzzInput();
  FuzzInput(const FuzzInput&) = delete;
  FuzzInput& operator=(const FuzzInput&) = delete;

  /// Replaces the file's contents with the bytes.
  void write(const uint8_t* data, size_t size) const;

  std::string path() const;

 private:
  int fd;
};

/// Aborts, naming `what` on standard error, unless `holds`: a fault of the engine for
/// libFuzzer to keep.
void check(bool holds, const char* what);

/// Starts the log manager with its lines discarded, so that a target's many log lines cost
/// no disk writes; the engine still formats every line, as in a real run.
void quietLog();

}  // namespace ovfuzz

#endif
