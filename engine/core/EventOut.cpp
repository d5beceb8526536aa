/*
 * Carries nothing but its type, since the receiver is the object concerned.
 */
#include <orvik/core/EventOut.h>

namespace ov {

EventOut::EventOut() { setType(OUT_EVENT); }

}  // namespace ov
