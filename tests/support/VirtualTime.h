#ifndef OV_TEST_VIRTUAL_TIME_H
#define OV_TEST_VIRTUAL_TIME_H

#include <orvik/platform/VirtualTimeSource.h>

namespace ovtest {

/// Installs a virtual time source for as long as it lives: sleeps return at once and move
/// the clock on.
class VirtualTime : public ov::VirtualTimeSource {
 public:
  VirtualTime();
  ~VirtualTime() override;
};

}  // namespace ovtest

#endif
