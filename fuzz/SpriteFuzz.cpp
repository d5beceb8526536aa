// Bytes as a sprite file, read by the sprite reader. A sprite that loads must hold whole
// frames of its own size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <orvik/resources/SpriteReader.h>

#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ovfuzz::FuzzInput input;
  static bool quiet = (ovfuzz::quietLog(), true);
  (void)quiet;
  input.write(data, size);
  std::unique_ptr<ov::Sprite> sprite = ov::readSprite(input.path(), "fuzz");
  if (!sprite)
    return 0;
  for (int i = 0; i < sprite->getFrameCount(); i++) {
    ov::Frame frame = sprite->getFrame(i);
    if (frame.getWidth() != sprite->getWidth() || frame.getHeight() != sprite->getHeight() ||
        frame.getString().size() != static_cast<size_t>(frame.getWidth()) * frame.getHeight())
      std::abort();
  }
  return 0;
}
