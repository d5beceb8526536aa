#ifndef OV_SPLASH_ORVIK_H
#define OV_SPLASH_ORVIK_H

#include <memory>

#include <orvik/resources/Sprite.h>
#include <orvik/world/Object.h>
#include <orvik/world/Vector.h>

namespace ov {

/// The engine's emblem: it rises from below the view to stand beside the lettering, changes
/// its picture, and ends the splash 90 steps after the splash began. Any key ends it at once.
class SplashOrvik : public Object {
 public:
  /// Enters the world six rows below the view in the target's column, rising so that it
  /// reaches the target's row in 30 steps.
  explicit SplashOrvik(Vector target);
  ~SplashOrvik() override;

  /// 1 for a step or keyboard event, 0 for any other.
  int eventHandler(const Event* p_e) override;

 private:
  void changePicture();

  Vector target_position;
  int countdown;
  std::unique_ptr<Sprite> sprite;
};

}  // namespace ov

#endif
