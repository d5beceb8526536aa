// Bytes as a REXPaint picture, read as a sprite. A sprite that loads holds one frame of its
// own size with a style for every cell, and a picture written back reads as the same layers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <orvik/resources/XpFile.h>
#include <orvik/resources/XpReader.h>

#include "FuzzInput.h"

using ovfuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (ovfuzz::quietLog(), true);
  (void)quiet;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream file(bytes);
  std::unique_ptr<ov::Sprite> sprite = ov::XpReader(file, "fuzz.xp").read("fuzz");
  if (!sprite)
    return 0;
  check(sprite->getFrameCount() == 1, "one frame");
  ov::Frame frame = sprite->getFrame(0);
  size_t cells = static_cast<size_t>(frame.getWidth()) * frame.getHeight();
  check(frame.getWidth() == sprite->getWidth() && frame.getHeight() == sprite->getHeight(),
        "frame of its size");
  check(frame.getCells().size() == cells && frame.getStyles().size() == cells, "a style for every cell");
  ov::XpFile picture;
  std::string error;
  check(picture.read(bytes, error), "a picture that loads reads");
  ov::XpFile again;
  check(again.read(picture.write(), error) && again.layers.size() == picture.layers.size(),
        "a picture written back reads as the same layers");
  return 0;
}
