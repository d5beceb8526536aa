#ifndef OV_MUSIC_H
#define OV_MUSIC_H

#include <optional>
#include <string>

#include <SFML/Audio/Music.hpp>

namespace ov {

/// A labelled piece of music, streamed from its file while it plays. The audio device is
/// touched only once a file is opened, and never when the machine has none: the file is then
/// only checked, and playing, pausing and stopping do nothing.
class Music {
 public:
  Music() = default;
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  /// Opens a file in any format the audio module streams; 0, or -1 without a log line (also
  /// for a folder, a FIFO or a device, which are never read).
  int load(std::string file_name);

  /// The label it is found by in the resource manager.
  ///@{
  void setLabel(std::string new_label);
  std::string getLabel() const;
  ///@}

  /// Start, stop and pause return at once; the music plays in the background. Nothing
  /// plays before a successful load.
  ///@{
  void play(bool loop = true);
  void stop();
  void pause();
  ///@}

 private:
  /// 0 and the file remembered when `loaded`, -1 and none otherwise.
  int remember(bool loaded, const std::string& file_name);

  std::optional<sf::Music> music;
  std::string label = "[Undefined]";
  std::string loaded_file;
};

}  // namespace ov

#endif
