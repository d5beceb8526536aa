/*
 * Registers the object as the platform's time source and puts null in its place before the object
 * is gone.
 */
#include "support/VirtualTime.h"

#include <orvik/platform/Platform.h>

namespace ovtest {

VirtualTime::VirtualTime() { ov::platform::setTimeSource(this); }

VirtualTime::~VirtualTime() { ov::platform::setTimeSource(nullptr); }

}  // namespace ovtest
