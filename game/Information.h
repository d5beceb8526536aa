#ifndef SEVRA_INFORMATION_H
#define SEVRA_INFORMATION_H

#include <orvik/display/ViewObject.h>

/// An information page: page 1 tells what the moves do (C goes on), page 2 which keys and
/// buttons to use (P starts the battle); Q quits from either.
class Information : public ov::ViewObject {
 public:
  /// Shows the page at once, before the game loop's next frame.
  explicit Information(int page);
  ~Information() override;

  /// Looks only at the key of keyboard events; 1 for every keyboard event, 0 for others.
  int eventHandler(const ov::Event* p_e) override;

  int draw() override;

 private:
  int page;
};

#endif
