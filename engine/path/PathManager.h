#ifndef OV_PATH_MANAGER_H
#define OV_PATH_MANAGER_H

#include "core/Manager.h"

namespace ov {

class PathManager : public Manager {
 public:
  static PathManager& getInstance();
  void cycle(int budget_ms);
 private:
  PathManager();
};

}  // namespace ov

#endif
