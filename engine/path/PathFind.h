#ifndef OV_PATH_FIND_H
#define OV_PATH_FIND_H

namespace ov {

/// One incremental grid search for a path on behalf of an object.
class PathFind {
 public:
  PathFind();
  ~PathFind();
};

/// Drops the search from the path manager and deletes it; null is ignored.
void discardSearch(PathFind* p_search);

}  // namespace ov

#endif
