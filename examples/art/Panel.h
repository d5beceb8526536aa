#ifndef OV_ART_PANEL_H
#define OV_ART_PANEL_H

#include <orvik/world/Object.h>

/// The screen's frame, drawn with box-drawing characters: a double line around the whole
/// view, split by a single line between the map and the picture, with the example's title set
/// into the top edge.
class Panel : public ov::Object {
 public:
  Panel();
  int draw() override;
};

#endif
