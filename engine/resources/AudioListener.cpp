/*
 * Forwards playback events to one process-wide listener, which is not owned; events with an empty
 * file name are dropped.
 */
#include <orvik/resources/AudioListener.h>

namespace ov {

namespace {

AudioListener* p_current = nullptr;

}  // namespace

void AudioListener::setListener(AudioListener* p_listener) { p_current = p_listener; }

void AudioListener::tell(const std::string& file_name, Action action, bool loop) {
  if (p_current && !file_name.empty())
    p_current->heard(file_name, action, loop);
}

}  // namespace ov
