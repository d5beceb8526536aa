/*
 * Compares stamps field by field: one differing field makes them unequal, and inequality is
 * defined as the negation of equality.
 */
#include <orvik/platform/FileStamp.h>

namespace ov {

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode &&
         modified_nanoseconds == other.modified_nanoseconds && size == other.size;
}

bool FileStamp::operator!=(const FileStamp& other) const { return !(*this == other); }

}  // namespace ov
