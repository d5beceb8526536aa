/*
 * Keeps one anonymous memory file open for the object's lifetime and names it through this
 * process's descriptor table, so code that opens files by path can read the bytes.
 */
#include "FuzzInput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <orvik/core/LogManager.h>

namespace ovfuzz {

FuzzInput::FuzzInput() : fd(memfd_create("ov-fuzz-input", 0)) {
  if (fd < 0)
    std::abort();
}

FuzzInput::~FuzzInput() { close(fd); }

void FuzzInput::write(const uint8_t* data, size_t size) const {
  // Truncation comes first because a 4-byte input after a 10-byte one would otherwise keep 6 old
  // bytes at its end.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
}

std::string FuzzInput::path() const { return "/proc/self/fd/" + std::to_string(fd); }

void check(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

void quietLog() {
  ov::LogManager::getInstance().setLineSink([](const std::string&) {});
}

}  // namespace ovfuzz
