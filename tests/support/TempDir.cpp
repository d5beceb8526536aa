/*
 * Creates a uniquely named folder on construction, hands out paths inside it and deletes the whole
 * tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ovtest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvik-test-XXXXXX").string();
  // mkdtemp writes the unique letters over the six X's in `pattern` itself, so `made` points into
  // that string and `dir` takes a copy.
  char* made = mkdtemp(pattern.data());
  dir = made ? made : pattern;
}

TempDir::~TempDir() {
  // With an error code passed in, a failed removal is dropped instead of thrown out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

std::string TempDir::path() const { return dir; }

std::string TempDir::file(const std::string& name) const { return dir + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  std::string file_path = file(name);
  std::ofstream out(file_path, std::ios::binary);
  out << contents;
  return file_path;
}

}  // namespace ovtest
