#include "resources/Sound.h"

#include "core/LogManager.h"

namespace ov {

Sound::~Sound() {
  if (sound)
    sound->resetBuffer();
}

int Sound::load(std::string file_name) {
  if (!sound_buffer)
    sound_buffer.emplace();
  if (!sound_buffer->loadFromFile(file_name))
    return -1;
  if (!sound)
    sound.emplace();
  sound->setBuffer(*sound_buffer);
  return 0;
}

void Sound::setLabel(std::string new_label) { label = std::move(new_label); }

std::string Sound::getLabel() const { return label; }

void Sound::play(bool loop) {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  if (!sound)
    return;
  sound->play();
  sound->setLoop(loop);
}

void Sound::stop() {
  if (sound)
    sound->stop();
}

}  // namespace ov
