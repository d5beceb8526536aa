#ifndef OV_FILE_STAMP_H
#define OV_FILE_STAMP_H

#include <cstdint>

namespace ov {

/// What tells one version of a file from another without reading it: where it lives, when it
/// was last written and how long it is. Saving a file in place or replacing it changes it.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t modified_nanoseconds = 0;
  int64_t size = 0;

  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const;
};

}  // namespace ov

#endif
