#ifndef OV_SPLASH_SPRITES_H
#define OV_SPLASH_SPRITES_H

#include <memory>

#include <orvik/resources/Sprite.h>

namespace ov {

/// The splash's pictures, drawn in code so that the splash needs no files. Each call builds
/// a new sprite for the caller to own.

/// "Orvik" in two letter styles: two green frames, 47 x 8, labelled "splash".
std::unique_ptr<Sprite> makeLetteringSprite();

/// The emblem in two poses: two blue frames, 11 x 7, slowdown 2, labelled "splash-orvik".
std::unique_ptr<Sprite> makeEmblemSprite();

/// The emblem's closing picture: one green frame, 9 x 6.
std::unique_ptr<Sprite> makeSmallEmblemSprite();

}  // namespace ov

#endif
