#ifndef OV_EVENT_PATH_H
#define OV_EVENT_PATH_H

#include <orvik/core/Event.h>
#include <orvik/path/Path.h>

namespace ov {

const std::string PATH_EVENT = "ov-path";

/// The outcome of a path search.
enum SearchResult : int {
  NO_PATH = 0,
  SEARCHING = 1,
  PATH_FOUND = 2,
};

/// Sent by the path manager to the searching object when its search has ended.
class EventPath : public Event {
 public:
  EventPath();

  /// NO_PATH or PATH_FOUND (see SearchResult).
  ///@{
  void setResult(int new_result);
  int getResult() const;
  ///@}

  /// The path found; empty when there is none.
  ///@{
  void setPath(Path new_path);
  Path getPath() const;
  ///@}

 private:
  int result = NO_PATH;
  Path path;
};

}  // namespace ov

#endif
