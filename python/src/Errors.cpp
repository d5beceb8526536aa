/*
 * Passes engine results through, turning only -1 into an exception.
 */
#include "Errors.h"

namespace ovpy {

int check(int result, const std::string& call) {
  if (result == -1)
    throw EngineFailure(call + " failed; the log says why");
  return result;
}

}  // namespace ovpy
