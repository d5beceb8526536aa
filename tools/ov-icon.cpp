// Writes the battle game's icon, a golden crown set with rubies and a sapphire on a purple
// tile, as a PNG file of the size given (in pixels, a multiple of 16):
//
//   ov-icon FILE SIZE
//
// The picture is drawn on a 16 x 16 grid, each grid square a block of SIZE / 16 pixels, so
// that it stays crisp. The output is the same on every run.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Graphics/Image.hpp>

namespace {

const int GRID = 16;

// One character per grid square: '.' the tile, ' ' transparent, 'k' outline, 'g' gold,
// 'y' light gold, 'r' ruby, 'b' sapphire, 'w' a glint.
const char* const ART[GRID] = {
    "  ............  ", " .............. ", "................", "..y....yy....y..",
    ".yky..ykky..yky.", ".kwk..kwgk..kgk.", ".kggk.kggk.kggk.", ".kgggkggggkgggk.",
    ".kwgggggggggggk.", ".kgrgggbbgggrgk.", ".kgrgggbbgggrgk.", ".kggggggggggggk.",
    ".kyyyyyyyyyyyyk.", ".kkkkkkkkkkkkkk.", " .............. ", "  ............  ",
};

sf::Color colorOf(char square) {
  switch (square) {
    case '.':
      return sf::Color(72, 36, 104);
    case 'k':
      return sf::Color(40, 20, 8);
    case 'g':
      return sf::Color(232, 176, 32);
    case 'y':
      return sf::Color(255, 224, 96);
    case 'r':
      return sf::Color(208, 24, 40);
    case 'b':
      return sf::Color(40, 96, 232);
    case 'w':
      return sf::Color(255, 248, 216);
    default:
      return sf::Color::Transparent;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < GRID || size % GRID != 0) {
    std::fprintf(stderr, "usage: ov-icon FILE SIZE (SIZE a multiple of %d)\n", GRID);
    return 2;
  }
  int block = size / GRID;
  sf::Image icon;
  icon.create(static_cast<unsigned>(size), static_cast<unsigned>(size), sf::Color::Transparent);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      icon.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), colorOf(ART[y / block][x / block]));
  return icon.saveToFile(argv[1]) ? 0 : 1;
}
