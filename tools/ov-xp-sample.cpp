// Paints the sample REXPaint picture of examples/art/ with the engine's own writer: a castle
// under a night sky, 40 x 14 cells in two layers, the upper one transparent but for a banner,
// the moon and the windows' light.
//   ov-xp-sample FILE

#include <cmath>
#include <iostream>
#include <string>

#include <orvik/resources/CodePage437.h>
#include <orvik/resources/XpFile.h>

namespace {

const int WIDTH = 40;
const int HEIGHT = 14;

using ov::Rgb;
using ov::XpFile;

unsigned glyphOf(char32_t code_point) {
  for (unsigned code = 0; code < 256; code++)
    if (ov::codePage437ToUnicode(code) == code_point)
      return code;
  return '?';
}

XpFile::Layer blankLayer() {
  XpFile::Layer layer;
  layer.width = WIDTH;
  layer.height = HEIGHT;
  layer.cells.resize(WIDTH * HEIGHT);
  return layer;
}

void put(XpFile::Layer& layer, int x, int y, char32_t code_point, Rgb foreground, Rgb background) {
  if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
    layer.cells[x * HEIGHT + y] = XpFile::Cell{glyphOf(code_point), foreground, background};
}

Rgb mix(Rgb a, Rgb b, float t) {
  auto channel = [t](unsigned char from, unsigned char to) {
    return static_cast<unsigned char>(std::lround(from + (to - from) * t));
  };
  return Rgb(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

/// The sky from deep blue to dusk violet, stars, hills and the castle's stone.
XpFile::Layer scenery() {
  XpFile::Layer layer = blankLayer();
  const Rgb stone(150, 145, 160);
  const Rgb stone_dark(70, 66, 84);
  for (int y = 0; y < HEIGHT; y++) {
    Rgb sky = mix(Rgb(8, 10, 40), Rgb(70, 30, 90), static_cast<float>(y) / 9);
    for (int x = 0; x < WIDTH; x++) {
      bool star = (x * 7 + y * 13) % 23 == 0 && y < 7;
      put(layer, x, y, star ? U'·' : U' ', Rgb(230, 230, 255), sky);
    }
  }
  for (int x = 0; x < WIDTH; x++) {
    int hill = 10 + static_cast<int>(std::lround(1.2 * std::sin(x / 5.0)));
    for (int y = hill; y < HEIGHT; y++)
      put(layer, x, y, y == hill ? U'▓' : U'░', Rgb(40, 120, 50), Rgb(20, 60 + 8 * (y - hill), 25));
  }
  for (int x = 12; x < 29; x++)
    for (int y = 6; y < 11; y++)
      put(layer, x, y, U'█', stone, stone_dark);
  for (int tower : {11, 26}) {
    for (int x = tower; x < tower + 4; x++) {
      for (int y = 3; y < 11; y++)
        put(layer, x, y, U'█', stone, stone_dark);
      put(layer, x, 2, (x - tower) % 2 == 0 ? U'▄' : U' ', stone, layer.cells[x * HEIGHT + 2].background);
    }
  }
  for (int x = 12; x < 29; x += 2)
    put(layer, x, 5, U'▄', stone, layer.cells[x * HEIGHT + 5].background);
  for (int y = 8; y < 11; y++)
    for (int x = 19; x < 22; x++)
      put(layer, x, y, y == 8 ? U'▄' : U'█', Rgb(60, 35, 20), stone_dark);
  return layer;
}

/// What lies over the scenery: the moon, the banner on the left tower and lit windows; the
/// rest transparent.
XpFile::Layer lights() {
  XpFile::Layer layer = blankLayer();
  const Rgb moon(250, 240, 190);
  const Rgb night(8, 10, 40);
  put(layer, 34, 1, U'▄', moon, night);
  put(layer, 35, 1, U'▄', moon, night);
  put(layer, 34, 2, U'▀', moon, Rgb(15, 14, 48));
  put(layer, 35, 2, U'▀', moon, Rgb(15, 14, 48));
  put(layer, 12, 0, U'►', Rgb(220, 30, 40), Rgb(8, 10, 40));
  put(layer, 12, 1, U'│', Rgb(200, 200, 200), Rgb(12, 12, 44));
  for (int x : {13, 27})
    put(layer, x, 5, U'■', Rgb(255, 210, 80), Rgb(70, 66, 84));
  for (int x : {15, 18, 23, 26})
    put(layer, x, 7, U'■', Rgb(255, 210, 80), Rgb(70, 66, 84));
  return layer;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: ov-xp-sample FILE\n";
    return 1;
  }
  XpFile picture;
  picture.layers = {scenery(), lights()};
  std::string bytes = picture.write();
  FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
    std::cerr << "ov-xp-sample: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
