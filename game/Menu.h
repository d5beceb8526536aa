#ifndef SEVRA_MENU_H
#define SEVRA_MENU_H

#include <orvik/display/ViewObject.h>

/// Places the view object at x tenths of the view's width and y tenths of its height, as the
/// view is now, and logs "`owner` | setLocation() x = ..., y = ...".
void placeInTenths(ov::ViewObject& view_object, float x, float y, const char* owner);

/// Draws the view object's label centred on its position in its colour; -1 with
/// `failure_line` in the log when the display fails.
int drawLabel(const ov::ViewObject& view_object, const char* failure_line);

#endif
