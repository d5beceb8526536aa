#ifndef OV_DISPLAY_MANAGER_H
#define OV_DISPLAY_MANAGER_H

#include "core/Manager.h"

namespace ov {

class DisplayManager : public Manager {
 public:
  static DisplayManager& getInstance();
  void presentFrame();
  int getHorizontalChars() const;
  int getVerticalChars() const;
 private:
  DisplayManager();
};

}  // namespace ov

#endif
