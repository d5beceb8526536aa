#ifndef SAVE_RESTORE_BALL_H
#define SAVE_RESTORE_BALL_H

#include <orvik/world/Object.h>

/// A ball that rolls along one axis and turns back at the edges of the view, counting each
/// bounce on the "Bounces" counter.
class Ball : public ov::Object {
 public:
  Ball();

  int eventHandler(const ov::Event* p_e) override;

 private:
  void bounceAtTheEdges();
};

#endif
