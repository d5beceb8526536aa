/*
 * Wraps a streamed music object that is created only when a file is to be opened on a machine with
 * sound. The name of the last file loaded successfully is kept apart from it, so a listener can
 * follow the music even where nothing is audible here.
 */
#include <orvik/resources/Music.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/AudioListener.h>
#include <orvik/resources/AudioDevice.h>

namespace ov {

int Music::remember(bool loaded, const std::string& file_name) {
  loaded_file = loaded ? file_name : "";
  return loaded ? 0 : -1;
}

int Music::load(std::string file_name) {
  loaded_file.clear();
  std::string not_regular;
  if (!platform::isRegularFile(file_name, not_regular))
    return -1;
  // Without a device a temporary reader tests whether the file can be decoded, and no music object
  // is made.
  if (!AudioDevice::isAvailable())
    return remember(sf::InputSoundFile().openFromFile(file_name), file_name);
  if (!music)
    music.emplace();
  return remember(music->openFromFile(file_name), file_name);
}

void Music::setLabel(std::string new_label) { label = std::move(new_label); }

std::string Music::getLabel() const { return label; }

void Music::play(bool loop) {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::play(): Playing music.");
  // Told before the check for a music object, so the listener also hears of music on a machine
  // without a device. After a failed load the name is empty and nothing is passed on.
  AudioListener::tell(loaded_file, AudioListener::Action::PLAY, loop);
  if (!music)
    return;
  music->play();
  music->setLoop(loop);
}

void Music::stop() {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::stop(): Stopping music.");
  AudioListener::tell(loaded_file, AudioListener::Action::STOP, false);
  if (music)
    music->stop();
}

void Music::pause() {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::pause(): Pausing music.");
  AudioListener::tell(loaded_file, AudioListener::Action::PAUSE, false);
  if (music)
    music->pause();
}

}  // namespace ov
