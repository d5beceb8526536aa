#ifndef OV_PATH_FIND_DELETER_H
#define OV_PATH_FIND_DELETER_H

namespace ov {

class PathFind;

/// Releases a search that an object owns: the path manager drops it first, so that no cycle
/// runs a search that is gone, then it is deleted. Null is ignored.
struct PathFindDeleter {
  void operator()(PathFind* p_search) const;
};

}  // namespace ov

#endif
