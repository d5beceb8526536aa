#ifndef OV_AUDIO_LISTENER_H
#define OV_AUDIO_LISTENER_H

#include <string>

namespace ov {

/// Hears every sound and piece of music the game plays, stops or pauses, by the file it was
/// loaded from: how a front end that plays sound elsewhere (the web page) follows the game.
/// At most one listens; with none, playing is as it always was.
class AudioListener {
 public:
  enum class Action { PLAY, STOP, PAUSE };

  virtual ~AudioListener() = default;

  virtual void heard(const std::string& file_name, Action action, bool loop) = 0;

  /// Makes `p_listener` the one that hears; nullptr for none.
  static void setListener(AudioListener* p_listener);

  /// Passes what happened to the listener, when there is one.
  static void tell(const std::string& file_name, Action action, bool loop);
};

}  // namespace ov

#endif
