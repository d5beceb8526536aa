#ifndef OV_SOUND_H
#define OV_SOUND_H

#include <optional>
#include <string>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace ov {

/// A labelled sound effect: decoded samples and one voice that plays them, so a sound never
/// overlaps itself. The audio device is touched only once a file is loaded, and never when
/// the machine has none: the file is then only checked, and playing does nothing.
class Sound {
 public:
  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  /// Decodes a file in any format the audio module reads and binds the voice to it; 0, or
  /// -1 without a log line (also for a folder, a FIFO or a device, which are never read).
  int load(std::string file_name);

  /// The label it is found by in the resource manager.
  ///@{
  void setLabel(std::string new_label);
  std::string getLabel() const;
  ///@}

  /// Starts the voice from the beginning and returns at once; the sound plays in the
  /// background. Nothing happens before a successful load.
  void play(bool loop = false);

  /// Stops the voice at once.
  void stop();

 private:
  /// 0 and the file remembered when `loaded`, -1 and none otherwise.
  int remember(bool loaded, const std::string& file_name);

  std::optional<sf::Sound> sound;
  std::optional<sf::SoundBuffer> sound_buffer;
  std::string label = "[Undefined]";
  std::string loaded_file;
};

}  // namespace ov

#endif
