/*
 * Carries a search's result and path; they are set separately, so the sender must keep them in
 * agreement.
 */
#include <orvik/core/EventPath.h>

#include <utility>

namespace ov {

EventPath::EventPath() { setType(PATH_EVENT); }

void EventPath::setResult(int new_result) { result = new_result; }

int EventPath::getResult() const { return result; }

void EventPath::setPath(Path new_path) { path = std::move(new_path); }

Path EventPath::getPath() const { return path; }

}  // namespace ov
