#ifndef OV_SPLASH_EVENTS_H
#define OV_SPLASH_EVENTS_H

#include <orvik/core/Event.h>
#include <orvik/world/Object.h>

namespace ov {

/// What the lettering and the emblem of the splash share: they hear steps and keys, and
/// leave the world when the splash is over.

/// Registers for step events, then for keyboard events.
void listenForSplashEvents(Object& object);

/// Unregisters both, step events first.
void stopListeningForSplashEvents(Object& object);

/// True when the splash is over for the object: the game loop is ending, or `p_e` is a key,
/// which ends it. The object is then marked for deletion.
bool splashOver(Object& object, const Event* p_e);

}  // namespace ov

#endif
