#ifndef SEVRA_MENU_H
#define SEVRA_MENU_H

#include "display/ViewObject.h"
#include "world/Vector.h"

/// The position at x tenths of the view's width and y tenths of its height.
ov::Vector tenthsOfView(float x, float y);

/// Draws the view object's label centred on its position in its colour; -1 with
/// `failure_line` in the log when the display fails.
int drawLabel(const ov::ViewObject& view_object, const char* failure_line);

#endif
