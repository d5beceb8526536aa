#ifndef OV_ATTRIBUTE_H
#define OV_ATTRIBUTE_H

#include <string>

#include <orvik/core/LogManager.h>
#include <orvik/path/Path.h>

namespace ov {

/// Whether a serialize request asks for an attribute: the request is exactly "ALL", or it
/// is empty and the attribute changed since it was last written, or it contains the
/// attribute's token (its name and a comma) anywhere.
bool isSelected(const std::string& request, const std::string& token, bool modified);

/// Looks `key` up in the text that match() parsed last; false when the key is absent or
/// its value empty, which readers treat alike.
bool lookUp(const std::string& key, std::string& value);

/// Looks at `count` modified flags in order, writing "`owner`: i is true" or "... is false"
/// at `level` for each one looked at; true at the first flag set.
bool isAnyFlagSet(const bool* flags, int count, LogLevel level, const char* owner);

/// One pair of attribute text: the key, a colon, the value and a comma.
std::string attributePair(const std::string& key, const std::string& value);

/// An optional sign and the leading digits, as atoi reads them but held to the int range;
/// 0 without digits.
int readInt(const std::string& value);

/// The leading decimal or exponent form; 0 without one.
float readFloat(const std::string& value);

/// Only the exact text "true" is true.
bool readBool(const std::string& value);

/// Every waypoint from the first, as x, a semicolon, y and a bar: (1, 2) and (3.5, 4) give
/// "1;2|3.5;4|", which the attribute text keeps intact. The index is not written.
std::string toString(Path path);

}  // namespace ov

#endif
