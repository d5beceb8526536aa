// labels: window
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <orvik/display/Fitting.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/XpFile.h>

#include "display/DisplayFixture.h"
#include "support/TempDir.h"
#include "support/WindowImage.h"

namespace ovtest {
namespace {

using ov::Rgb;
using ov::Vector;

const sf::Color LINE(120, 170, 230);
const sf::Color NAVY(10, 20, 90);
const Rgb WHITE(255, 255, 255);

/// Where the cells of the display lie in the window's pixels, through its fitting.
class WindowCells {
 public:
  explicit WindowCells(ov::DisplayManager& display)
      : cell(ov::cellWidth(), ov::cellHeight()),
        fitting(sf::Vector2u(static_cast<unsigned>(display.getHorizontalPixels()),
                             static_cast<unsigned>(display.getVerticalPixels())),
                display.getInputWindow()->getSize(), ov::Config::getInstance().getWholeScaling()) {}

  /// The first pixel whose centre lies at or beyond the line a number of cells (a fraction
  /// allowed) from the grid's left or top edge.
  int column(float cells) const { return firstPixel(cells * cell.x, fitting.getScale().x, fitting.getOffset().x); }
  int row(float cells) const { return firstPixel(cells * cell.y, fitting.getScale().y, fitting.getOffset().y); }

  /// The pixels of the part of cell (`column`, `row`) between fractions of the cell.
  sf::IntRect part(int column_, int row_, sf::FloatRect fractions) const {
    int left = column(static_cast<float>(column_) + fractions.left);
    int top = row(static_cast<float>(row_) + fractions.top);
    int right = column(static_cast<float>(column_) + fractions.left + fractions.width);
    int bottom = row(static_cast<float>(row_) + fractions.top + fractions.height);
    return sf::IntRect(left, top, right - left, bottom - top);
  }
  sf::IntRect whole(int column_, int row_) const { return part(column_, row_, sf::FloatRect(0, 0, 1, 1)); }

 private:
  static int firstPixel(float configured, float scale, int offset) {
    return static_cast<int>(std::ceil(configured * scale + static_cast<float>(offset) - 0.5f));
  }

  sf::Vector2f cell;
  ov::Fitting fitting;
};

/// The pixels within `rect` that have `color`.
int pixelsOf(const sf::Image& image, sf::IntRect rect, sf::Color color) {
  int count = 0;
  for (int y = rect.top; y < rect.top + rect.height; y++)
    for (int x = rect.left; x < rect.left + rect.width; x++)
      count += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == color;
  return count;
}

/// The pixels within `rect` that do not have `color`.
int strayPixels(const sf::Image& image, sf::IntRect rect, sf::Color color) {
  return rect.width * rect.height - pixelsOf(image, rect, color);
}

class CellGraphicsTest : public DisplayTest {
 protected:
  /// Starts the display with a grid of `columns` x `rows` cells in `configured` pixels, and
  /// resizes its window to `window` pixels when they differ.
  void start(sf::Vector2u configured, sf::Vector2u window, int columns, int rows) {
    std::string items = "window_horizontal_pixels:" + std::to_string(configured.x) +
                        ",window_vertical_pixels:" + std::to_string(configured.y) +
                        ",window_horizontal_chars:" + std::to_string(columns) +
                        ",window_vertical_chars:" + std::to_string(rows) + ",window_style:resizable,";
    ASSERT_EQ(startDisplay(items), 0);
    if (window != configured) {
      ASSERT_TRUE(resizeWindow(window));
    }
  }

  void stop() {
    display().shutDown();
    ov::LogManager::getInstance().shutDown();
  }

  /// What a frame drawn by `draw` shows: batched and read back, drawn one character at a time
  /// and read back, or kept by the frame cache and shown by the X server.
  std::vector<std::pair<std::string, sf::Image>> everyPath(const std::function<void()>& draw) {
    std::vector<std::pair<std::string, sf::Image>> frames;
    for (bool batching : {true, false}) {
      EXPECT_EQ(display().presentFrame(), 0);
      display().setBatching(batching);
      draw();
      frames.emplace_back(batching ? "batched" : "per character", capture());
    }
    display().setBatching(true);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(display().presentFrame(), 0);
      draw();
    }
    EXPECT_EQ(display().presentFrame(), 0);
    frames.emplace_back("cached", shownImage(display().getInputWindow()->getSystemHandle()));
    return frames;
  }
};

/// A line kind's characters: horizontal, vertical, then the corners and tees row by row,
/// ┌┬┐ ├┼┤ └┴┘.
struct LineKind {
  const char* name;
  std::u32string glyphs;
  int strokes;
};

const LineKind KINDS[] = {
    {"light", U"─│┌┬┐├┼┤└┴┘", 1},
    {"heavy", U"━┃┏┳┓┣╋┫┗┻┛", 1},
    {"double", U"═║╔╦╗╠╬╣╚╩╝", 2},
};

/// A frame of four boxes, 11 x 7 cells: lines along rows 0, 3 and 6 and columns 0, 5 and 10.
const int FRAME_WIDTH = 11;
const int FRAME_HEIGHT = 7;
const int FRAME_TOP = 2;
const int LINES[] = {0, 3, 5, 6, 10};
bool isLineRow(int row) { return row % 3 == 0; }
bool isLineColumn(int column) { return column % 5 == 0; }

int frameLeft(int kind) { return 1 + kind * (FRAME_WIDTH + 2); }

void drawFrame(ov::DisplayManager& display, const LineKind& kind, int left) {
  for (int row = 0; row < FRAME_HEIGHT; row++) {
    for (int column = 0; column < FRAME_WIDTH; column++) {
      char32_t glyph = 0;
      if (isLineRow(row) && isLineColumn(column))
        glyph = kind.glyphs[static_cast<std::size_t>(2 + row / 3 * 3 + column / 5)];
      else if (isLineRow(row))
        glyph = kind.glyphs[0];
      else if (isLineColumn(column))
        glyph = kind.glyphs[1];
      if (glyph)
        display.drawChar(Vector(static_cast<float>(left + column), static_cast<float>(FRAME_TOP + row)), glyph,
                         Rgb(LINE.r, LINE.g, LINE.b));
    }
  }
}

/// The lit pixels across a line, at one pixel along it: of a column between rows `from` and
/// `to` for a horizontal line, of a row for a vertical one.
std::vector<int> across(const sf::Image& image, bool horizontal, int along, int from, int to) {
  std::vector<int> lit;
  for (int i = from; i < to; i++) {
    sf::Vector2u pixel = horizontal ? sf::Vector2u(along, i) : sf::Vector2u(i, along);
    if (image.getPixel(pixel.x, pixel.y) == LINE)
      lit.push_back(i);
  }
  return lit;
}

int runs(const std::vector<int>& pixels) {
  int count = pixels.empty() ? 0 : 1;
  for (std::size_t i = 1; i < pixels.size(); i++)
    count += pixels[i] != pixels[i - 1] + 1;
  return count;
}

/// Checks one line of a frame, horizontal along frame row `line` or vertical along frame
/// column `line`: on both sides of every boundary between two of its cells the same pixels
/// across it are lit (no gap, no offset), in as many strokes as the kind has, and those pixels
/// are lit all along the plain cells between its corners and tees. Returns them.
std::vector<int> checkLine(const sf::Image& image, const WindowCells& cells, int left, bool horizontal, int line) {
  int length = horizontal ? FRAME_WIDTH : FRAME_HEIGHT;
  int from = horizontal ? cells.row(static_cast<float>(FRAME_TOP + line))
                        : cells.column(static_cast<float>(left + line));
  int to = horizontal ? cells.row(static_cast<float>(FRAME_TOP + line + 1))
                      : cells.column(static_cast<float>(left + line + 1));
  auto edge = [&](int cell) {
    return horizontal ? cells.column(static_cast<float>(left + cell)) : cells.row(static_cast<float>(FRAME_TOP + cell));
  };
  std::vector<int> strokes = across(image, horizontal, edge(1) - 1, from, to);
  EXPECT_FALSE(strokes.empty()) << "at the end of the first cell";
  for (int boundary = 1; boundary < length; boundary++)
    for (int along : {edge(boundary) - 1, edge(boundary)})
      EXPECT_EQ(across(image, horizontal, along, from, to), strokes) << "at the boundary before cell " << boundary;
  auto junction = horizontal ? isLineColumn : isLineRow;
  int unlit = 0;
  for (int cell = 0; cell < length; cell++) {
    if (junction(cell))
      continue;
    for (int along = edge(cell); along < edge(cell + 1); along++)
      for (int i : strokes)
        unlit += image.getPixel(horizontal ? along : i, horizontal ? i : along) != LINE;
  }
  EXPECT_EQ(unlit, 0);
  return strokes;
}

// A frame of each line kind drawn in box-drawing characters is unbroken: every line has the
// same pixels lit on both sides of every boundary between cells and all along its plain cells,
// and at every corner, tee and cross each stroke of the one direction meets each stroke of
// the other. In cells of whole and of fractional pixels, in a window at the configured size,
// at twice that size and fitted to 1.6 times it, and in every path a character is drawn by.
TEST_F(CellGraphicsTest, FramesOfEveryLineKindJoinWithoutAGap) {
  struct Case {
    const char* name;
    sf::Vector2u configured;
    sf::Vector2u window;
    int rows;
  };
  const Case cases[] = {
      {"cells of 20 x 30 pixels", {800, 600}, {800, 600}, 20},
      {"cells of 12.8 x 32 pixels", {512, 384}, {512, 384}, 12},
      {"at twice the size", {512, 384}, {1024, 768}, 12},
      {"fitted to 1.6 times the size", {512, 384}, {832, 615}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.configured, c.window, 40, c.rows);
    WindowCells cells(display());
    auto frames = everyPath([&] {
      for (int kind = 0; kind < 3; kind++)
        drawFrame(display(), KINDS[kind], frameLeft(kind));
    });
    for (const auto& [path, image] : frames) {
      SCOPED_TRACE(path);
      std::size_t light_thickness = 0;
      for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(KINDS[kind].name);
        int left = frameLeft(kind);
        std::vector<std::vector<int>> rows;
        std::vector<std::vector<int>> columns;
        for (int line : LINES) {
          if (isLineRow(line))
            rows.push_back(checkLine(image, cells, left, true, line));
          if (isLineColumn(line))
            columns.push_back(checkLine(image, cells, left, false, line));
        }
        for (const auto& strokes : rows)
          EXPECT_EQ(runs(strokes), KINDS[kind].strokes);
        for (const auto& strokes : columns)
          EXPECT_EQ(runs(strokes), KINDS[kind].strokes);
        for (const auto& ys : rows)
          for (const auto& xs : columns)
            for (int y : ys)
              for (int x : xs)
                EXPECT_EQ(image.getPixel(x, y), LINE) << "where the lines meet, at (" << x << ", " << y << ")";
        if (kind == 0) {
          light_thickness = rows[0].size();
        } else if (kind == 1) {
          EXPECT_GT(rows[0].size(), light_thickness) << "heavy lines are thicker";
        }
      }
    }
    stop();
    ASSERT_FALSE(HasFailure());
  }
}

/// Fractions of a cell, as left, top, width and height.
using Fractions = std::vector<sf::FloatRect>;

// Every block element fills exactly the parts of its cell it names, to the pixel, over a
// background of its own that fills the rest of the cell and nothing beyond it; a shade fills
// its cell with its colour in a quarter, a half or three quarters; a row of full blocks leaves
// no pixel between them unlit. At the configured size and at twice it.
TEST_F(CellGraphicsTest, BlocksAndShadesFillTheirCellToThePixel) {
  const float e = 1.0f / 8;
  struct Block {
    char32_t glyph;
    Fractions parts;
  };
  const Block blocks[] = {
      {U'█', {{0, 0, 1, 1}}},
      {U'▀', {{0, 0, 1, 0.5f}}},
      {U'▄', {{0, 0.5f, 1, 0.5f}}},
      {U'▁', {{0, 7 * e, 1, e}}},
      {U'▃', {{0, 5 * e, 1, 3 * e}}},
      {U'▇', {{0, e, 1, 7 * e}}},
      {U'▔', {{0, 0, 1, e}}},
      {U'▌', {{0, 0, 0.5f, 1}}},
      {U'▐', {{0.5f, 0, 0.5f, 1}}},
      {U'▏', {{0, 0, e, 1}}},
      {U'▊', {{0, 0, 6 * e, 1}}},
      {U'▕', {{7 * e, 0, e, 1}}},
      {U'▘', {{0, 0, 0.5f, 0.5f}}},
      {U'▗', {{0.5f, 0.5f, 0.5f, 0.5f}}},
      {U'▚', {{0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}}},
      {U'▞', {{0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}}},
      {U'▙', {{0, 0, 0.5f, 0.5f}, {0, 0.5f, 1, 0.5f}}},
      {U'▜', {{0, 0, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}}},
  };
  const struct {
    char32_t glyph;
    int alpha;
  } shades[] = {{U'░', 63}, {U'▒', 127}, {U'▓', 191}};
  const int columns = static_cast<int>(2 * std::size(blocks));
  const int block_row = 2;
  const int shade_row = 5;
  const int full_row = 8;
  for (sf::Vector2u window : {sf::Vector2u(512, 384), sf::Vector2u(1024, 768)}) {
    SCOPED_TRACE(window.x);
    start({512, 384}, window, 40, 12);
    WindowCells cells(display());
    auto frames = everyPath([&] {
      for (std::size_t i = 0; i < std::size(blocks); i++)
        display().drawChar(Vector(static_cast<float>(2 * i + 1), block_row), blocks[i].glyph, WHITE,
                           Rgb(NAVY.r, NAVY.g, NAVY.b));
      for (std::size_t i = 0; i < std::size(shades); i++)
        display().drawChar(Vector(static_cast<float>(2 * i + 1), shade_row), shades[i].glyph, WHITE,
                           Rgb(NAVY.r, NAVY.g, NAVY.b));
      display().drawText(Vector(1, full_row), "██████", ov::JUSTIFY_LEFT, ov::WHITE);
    });
    for (const auto& [path, image] : frames) {
      SCOPED_TRACE(path);
      EXPECT_EQ(drawnBounds(image, sf::Color::Black),
                sf::IntRect(cells.column(1), cells.row(block_row), cells.column(columns) - cells.column(1),
                            cells.row(full_row + 1) - cells.row(block_row)));
      for (std::size_t i = 0; i < std::size(blocks); i++) {
        int column = static_cast<int>(2 * i + 1);
        sf::IntRect cell = cells.whole(column, block_row);
        int wrong = 0;
        for (int y = cell.top; y < cell.top + cell.height; y++) {
          for (int x = cell.left; x < cell.left + cell.width; x++) {
            bool filled = false;
            for (sf::FloatRect part : blocks[i].parts)
              filled = filled || cells.part(column, block_row, part).contains(x, y);
            wrong += image.getPixel(x, y) != (filled ? sf::Color::White : NAVY);
          }
        }
        EXPECT_EQ(wrong, 0) << "U+" << std::hex << static_cast<unsigned>(blocks[i].glyph);
        EXPECT_EQ(strayPixels(image, cells.whole(column + 1, block_row), sf::Color::Black), 0);
      }
      for (std::size_t i = 0; i < std::size(shades); i++) {
        sf::IntRect cell = cells.whole(static_cast<int>(2 * i + 1), shade_row);
        sf::Color shade = image.getPixel(cell.left, cell.top);
        auto blend = [&](sf::Uint8 under) { return under + (255 - under) * shades[i].alpha / 255; };
        EXPECT_NEAR(shade.r, blend(NAVY.r), 1);
        EXPECT_NEAR(shade.g, blend(NAVY.g), 1);
        EXPECT_NEAR(shade.b, blend(NAVY.b), 1);
        EXPECT_EQ(strayPixels(image, cell, shade), 0) << "U+" << std::hex << static_cast<unsigned>(shades[i].glyph);
      }
      sf::IntRect full_blocks(cells.column(1), cells.row(full_row), cells.column(7) - cells.column(1),
                              cells.row(full_row + 1) - cells.row(full_row));
      EXPECT_EQ(strayPixels(image, full_blocks, sf::Color::White), 0);
    }
    stop();
    ASSERT_FALSE(HasFailure());
  }
}

// A REXPaint picture is drawn cell for cell: a half block's foreground and background share
// exactly its cell, the next cell's background fills exactly its own, a transparent cell shows
// the window's background whole, and a letter's cell holds its background to its edges.
TEST_F(CellGraphicsTest, ARexPaintPictureKeepsEveryCellToItsOwnCell) {
  ASSERT_EQ(startDisplay("window_background_color:green,"), 0);
  ASSERT_EQ(ov::ResourceManager::getInstance().startUp(), 0);
  const sf::Color red(250, 10, 10), blue(0, 0, 160), brown(90, 40, 10), violet(200, 0, 200);
  ov::XpFile picture;
  ov::XpFile::Layer layer;
  layer.width = 3;
  layer.height = 2;
  // Column by column, as the format stores them; a frame draws them row by row.
  layer.cells = {{223, Rgb(250, 10, 10), Rgb(0, 0, 160)},             // (0, 0) ▀ red on blue
                 {'A', Rgb(255, 255, 0), Rgb(90, 40, 10)},            // (0, 1) yellow A on brown
                 {0, Rgb(0, 0, 0), Rgb(200, 0, 200)},                 // (1, 0) an empty violet cell
                 {0, Rgb(0, 0, 0), Rgb(200, 0, 200)},                 // (1, 1) violet, over the A's overhang
                 {176, Rgb(255, 255, 255), ov::XpFile::TRANSPARENT},  // (2, 0) transparent
                 {219, Rgb(250, 10, 10), Rgb(0, 0, 160)}};            // (2, 1) █ red
  picture.layers = {layer};
  TempDir dir;
  ASSERT_EQ(ov::ResourceManager::getInstance().loadSprite(dir.write("p.xp", picture.write()), "p"), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ov::ResourceManager::getInstance().getSprite("p")->draw(0, Vector(11, 5.5f), 0);
  sf::Image frame = capture();
  ov::ResourceManager::getInstance().shutDown();

  WindowCells cells(display());
  const sf::FloatRect upper(0, 0, 1, 0.5f), lower(0, 0.5f, 1, 0.5f);
  EXPECT_EQ(strayPixels(frame, cells.part(10, 5, upper), red), 0);
  EXPECT_EQ(strayPixels(frame, cells.part(10, 5, lower), blue), 0);
  EXPECT_EQ(strayPixels(frame, cells.whole(11, 5), violet), 0);
  EXPECT_EQ(strayPixels(frame, cells.whole(12, 5), sf::Color::Green), 0);
  EXPECT_EQ(strayPixels(frame, cells.whole(11, 6), violet), 0);
  EXPECT_EQ(strayPixels(frame, cells.whole(12, 6), red), 0);
  sf::IntRect letter = cells.whole(10, 6);
  EXPECT_GT(pixelsOf(frame, letter, sf::Color::Yellow), 20);
  for (sf::Vector2i corner : {sf::Vector2i(letter.left, letter.top), sf::Vector2i(letter.left, letter.top + letter.height - 1)})
    EXPECT_EQ(frame.getPixel(corner.x, corner.y), brown);
  // Nothing beyond the picture, but where the letter's glyph reaches past its cell's left edge.
  sf::IntRect drawn(cells.column(10), cells.row(5), cells.column(13) - cells.column(10), cells.row(7) - cells.row(5));
  int right = drawn.left + drawn.width;
  int bottom = drawn.top + drawn.height;
  EXPECT_EQ(strayPixels(frame, sf::IntRect(drawn.left, drawn.top - 1, drawn.width, 1), sf::Color::Green), 0);
  EXPECT_EQ(strayPixels(frame, sf::IntRect(drawn.left, bottom, drawn.width, 1), sf::Color::Green), 0);
  EXPECT_EQ(strayPixels(frame, sf::IntRect(right, drawn.top, 1, drawn.height), sf::Color::Green), 0);
  EXPECT_EQ(strayPixels(frame, sf::IntRect(drawn.left - 1, drawn.top, 1, cells.row(6) - drawn.top), sf::Color::Green),
            0);
}

}  // namespace
}  // namespace ovtest
