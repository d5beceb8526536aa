#include "path/PathFind.h"

namespace ov {

PathFind::PathFind() = default;

PathFind::~PathFind() = default;

void discardSearch(PathFind* p_search) { delete p_search; }

}  // namespace ov
