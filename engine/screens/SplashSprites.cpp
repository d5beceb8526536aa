/*
 * Turns pictures written as rows of text into sprites. Each public function passes its pictures,
 * size and colour to buildSprite(), which has frameChars() flatten every picture into one string
 * of width x height characters. The sizes are given by hand, so a picture edited here must still
 * fit the numbers in its function.
 */
#include <orvik/screens/SplashSprites.h>

#include <string>
#include <vector>

namespace ov {

namespace {

/// The rows of one frame, top first; short rows are padded with blanks.
using Picture = std::vector<std::string>;

const Picture BLOCK_LETTERS = {
    "",
    " #####   ######   ##    ##  ####  ##   ##",
    "##   ##  ##   ##  ##    ##   ##   ##  ##",
    "##   ##  ##   ##  ##    ##   ##   ## ##",
    "##   ##  ######    ##  ##    ##   ####",
    "##   ##  ## ##     ##  ##    ##   ## ##",
    "##   ##  ##  ##     ####     ##   ##  ##",
    " #####   ##   ##     ##     ####  ##   ##",
};

// Each doubled backslash is one character in the frame, so count widths on the unescaped text.
const Picture OUTLINE_LETTERS = {
    "",
    " .----.  .-----.  .-.   .-. .-.  .-.  .-.",
    "/ .--. \\ | .-. \\  | |   | | | |  | | / /",
    "| |  | | | '-' /  | |   | | | |  | |/ /",
    "| |  | | | .-. \\  \\ \\   / / | |  |   <",
    "| |  | | | | \\ \\   \\ \\ / /  | |  | |\\ \\",
    "\\ '--' / | |  | |   \\ V /   | |  | | \\ \\",
    " '----'  '-'  '-'    '-'    '-'  '-'  '-'",
};

const Picture OWL_FOLDED = {
    "  {\\___/}", "  ( @ @ )", "  (  v  )", " /(~~~~~)\\", "( (     ) )", " \\ '---' /", "    d b",
};

const Picture OWL_SPREAD = {
    "\\ {\\___/} /", " \\( @ @ )/", "  (  v  )", "  (~~~~~)", "  (     )", "   '---'", "    d b",
};

const Picture OWL_SMALL = {
    " {\\___/}", " ( ^ @ )", " (  v  )", " (~~~~~)", "  '---'", "   d b",
};

// Rows are joined without separators, so position alone tells them apart: a row longer than the
// width would shift the rows below it, and a missing row is not made up.
std::string frameChars(const Picture& picture, int width) {
  std::string chars;
  for (std::string row : picture) {
    // The test also keeps the unsigned subtraction below from wrapping.
    if (row.size() < static_cast<size_t>(width))
      row.append(static_cast<size_t>(width) - row.size(), ' ');
    chars += row;
  }
  return chars;
}

std::unique_ptr<Sprite> buildSprite(int width, int height, Color color,
                                    const std::vector<Picture>& pictures) {
  auto sprite = std::make_unique<Sprite>(static_cast<int>(pictures.size()));
  sprite->setWidth(width);
  sprite->setHeight(height);
  sprite->setColor(color);
  for (const Picture& picture : pictures)
    sprite->addFrame(Frame(width, height, frameChars(picture, width)));
  return sprite;
}

}  // namespace

std::unique_ptr<Sprite> makeLetteringSprite() {
  std::unique_ptr<Sprite> sprite = buildSprite(47, 8, GREEN, {BLOCK_LETTERS, OUTLINE_LETTERS});
  sprite->setLabel("splash");
  return sprite;
}

// The list order sets the frame index: OWL_FOLDED is frame 0, OWL_SPREAD frame 1.
std::unique_ptr<Sprite> makeEmblemSprite() {
  std::unique_ptr<Sprite> sprite = buildSprite(11, 7, BLUE, {OWL_FOLDED, OWL_SPREAD});
  sprite->setSlowdown(2);
  sprite->setLabel("splash-orvik");
  return sprite;
}

std::unique_ptr<Sprite> makeSmallEmblemSprite() { return buildSprite(9, 6, GREEN, {OWL_SMALL}); }

}  // namespace ov
