#ifndef OV_TEST_TEMP_DIR_H
#define OV_TEST_TEMP_DIR_H

#include <string>

namespace ovtest {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path() const;
  std::string file(const std::string& name) const;

  /// Writes `contents` to the named file in this folder and returns its path.
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::string dir;
};

}  // namespace ovtest

#endif
