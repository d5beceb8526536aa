#include <orvik/resources/Music.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/AudioDevice.h>

namespace ov {

int Music::load(std::string file_name) {
  std::string not_regular;
  if (!platform::isRegularFile(file_name, not_regular))
    return -1;
  if (!AudioDevice::isAvailable())
    return sf::InputSoundFile().openFromFile(file_name) ? 0 : -1;
  if (!music)
    music.emplace();
  return music->openFromFile(file_name) ? 0 : -1;
}

void Music::setLabel(std::string new_label) { label = std::move(new_label); }

std::string Music::getLabel() const { return label; }

void Music::play(bool loop) {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::play(): Playing music.");
  if (!music)
    return;
  music->play();
  music->setLoop(loop);
}

void Music::stop() {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::stop(): Stopping music.");
  if (music)
    music->stop();
}

void Music::pause() {
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "Music::pause(): Pausing music.");
  if (music)
    music->pause();
}

}  // namespace ov
