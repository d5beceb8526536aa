#ifndef OV_RESOURCE_MANAGER_H
#define OV_RESOURCE_MANAGER_H

#include "core/Manager.h"

namespace ov {

class ResourceManager : public Manager {
 public:
  static ResourceManager& getInstance();

 private:
  ResourceManager();
};

}  // namespace ov

#endif
