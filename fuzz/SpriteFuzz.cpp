// Bytes as a sprite file, read by the sprite reader. A sprite that loads must hold whole
// frames of its own size, one code point per cell and, with a palette, one style per cell, and
// give back its rows as well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <orvik/core/Utf8.h>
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
    size_t cells = static_cast<size_t>(frame.getWidth()) * frame.getHeight();
    size_t byte = 0;
    size_t before = 0;
    if (frame.getWidth() != sprite->getWidth() || frame.getHeight() != sprite->getHeight() ||
        frame.getCells().size() != cells ||
        (!frame.getStyles().empty() && frame.getStyles().size() != cells) ||
        ov::findMalformedUtf8(frame.getString(), byte, before) || ov::utf8Length(frame.getString()) != cells)
      std::abort();
  }
  return 0;
}
