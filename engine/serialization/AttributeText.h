#ifndef OV_ATTRIBUTE_TEXT_H
#define OV_ATTRIBUTE_TEXT_H

#include <string>

namespace ov {

/// Reads attribute text ("key:value," pairs). A non-empty `text` is parsed (every white space
/// removed first) and the parse kept for later calls; an empty `text` looks `key` up in the
/// parse kept from the last call that had one. Returns the first matching value, or "".
std::string match(std::string text, std::string key);

/// Decimal text, with a minus sign for negatives.
std::string toString(int value);

/// Six significant digits, fixed or exponent form as printf's %g chooses.
std::string toString(float value);

/// "true" or "false".
std::string toString(bool value);

}  // namespace ov

#endif
