#ifndef OV_TEST_COUNTING_BUTTON_H
#define OV_TEST_COUNTING_BUTTON_H

#include <orvik/display/Button.h>

namespace ovtest {

/// A button that counts its clicks.
class CountingButton : public ov::Button {
 public:
  void onClick() override { clicks++; }
  int clicks = 0;
};

}  // namespace ovtest

#endif
