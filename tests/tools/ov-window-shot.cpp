// Saves what the X server shows of a window, as the tests read it: ov-window-shot WINDOW FILE.
// WINDOW is the X window's id (decimal or 0x hex, as xdotool prints it); FILE is written by
// SFML, so its extension chooses the format (.png). Of a window that reaches past the screen's
// edge, the part on the screen is saved.
#include <cstdio>
#include <cstdlib>

#include "support/WindowImage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ov-window-shot WINDOW FILE.png\n");
    return 2;
  }
  sf::Image image = ovtest::shownImage(std::strtoul(argv[1], nullptr, 0));
  if (image.getSize().x == 0 || !image.saveToFile(argv[2])) {
    std::fprintf(stderr, "ov-window-shot: window %s could not be read (none of it on the screen?) or %s not written\n",
                 argv[1], argv[2]);
    return 1;
  }
  return 0;
}
