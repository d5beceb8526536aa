#ifndef OV_INPUT_MANAGER_H
#define OV_INPUT_MANAGER_H

#include "core/Manager.h"

namespace ov {

class InputManager : public Manager {
 public:
  static InputManager& getInstance();
  void getInput();
 private:
  InputManager();
};

}  // namespace ov

#endif
