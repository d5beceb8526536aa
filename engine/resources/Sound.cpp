/*
 * Loads a sound file into a buffer, binds a voice to that buffer, and starts or stops the voice.
 * The path of the last good load is kept so that play and stop can name the sound to
 * AudioListener. Without an audio device, load only test-decodes the file and makes no voice; play
 * and stop then do no more than log and tell the listener.
 */
#include <orvik/resources/Sound.h>

#include <vector>

#include <SFML/Audio/InputSoundFile.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/AudioListener.h>
#include <orvik/resources/AudioDevice.h>

namespace ov {

namespace {

/// Whether the whole file decodes, as loading it into a buffer would require, without the
/// audio device that a buffer needs.
bool decodes(const std::string& file_name) {
  sf::InputSoundFile file;
  if (!file.openFromFile(file_name) || file.getSampleCount() == 0 || file.getChannelCount() == 0 ||
      file.getSampleRate() == 0)
    return false;
  std::vector<sf::Int16> chunk(4096);
  sf::Uint64 total = 0;
  // Starting `read` at 1 lets the loop begin, and a read of 0 ends it: 10000 samples can come as
  // 4096, 4096, 1808 and 0. A file cut short gives a smaller total and fails.
  for (sf::Uint64 read = 1; read > 0; total += read)
    read = file.read(chunk.data(), chunk.size());
  return total == file.getSampleCount();
}

}  // namespace

Sound::~Sound() {
  // Members are destroyed in reverse order, the buffer before the voice, so the voice must let go
  // of the buffer first.
  if (sound)
    sound->resetBuffer();
}

int Sound::remember(bool loaded, const std::string& file_name) {
  loaded_file = loaded ? file_name : "";
  return loaded ? 0 : -1;
}

int Sound::load(std::string file_name) {
  std::string not_regular;
  // A path refused here leaves an earlier load as it was.
  if (!platform::isRegularFile(file_name, not_regular))
    return -1;
  if (!AudioDevice::isAvailable())
    return remember(decodes(file_name), file_name);
  if (!sound_buffer)
    sound_buffer.emplace();
  if (remember(sound_buffer->loadFromFile(file_name), file_name) != 0)
    return -1;
  if (!sound)
    sound.emplace();
  sound->setBuffer(*sound_buffer);
  return 0;
}

void Sound::setLabel(std::string new_label) { label = std::move(new_label); }

std::string Sound::getLabel() const { return label; }

void Sound::play(bool loop) {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Sound::play(): Playing sound.");
  AudioListener::tell(loaded_file, AudioListener::Action::PLAY, loop);
  if (!sound)
    return;
  sound->play();
  sound->setLoop(loop);
}

void Sound::stop() {
  AudioListener::tell(loaded_file, AudioListener::Action::STOP, false);
  if (sound)
    sound->stop();
}

}  // namespace ov
