#ifndef OVPY_NAMES_H
#define OVPY_NAMES_H

#include <string>

namespace ovpy {

/// A copy of `name` that lives as long as the program, for messages built once at binding time.
const char* keepName(const std::string& name);

}  // namespace ovpy

#endif
