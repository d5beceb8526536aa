#ifndef OV_AUDIO_DEVICE_H
#define OV_AUDIO_DEVICE_H

namespace ov {

/// Whether this machine can play sound at all. Sounds and music touch the audio library only
/// when a device opens: without one (no sound card, a container, a remote session) the
/// library would fail on every call and its music stream would retry without end.
class AudioDevice {
 public:
  /// Asks the audio library, once per process, whether its default device opens; what the
  /// library prints while trying goes to the log.
  static bool isAvailable();

 private:
  static bool probe();
};

}  // namespace ov

#endif
