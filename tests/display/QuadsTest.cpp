/*
 * Checks ov::changedRegions, which compares the vertices of two frames and returns the pixel
 * rectangles that differ, or no value when too much has changed. grid() builds the frame before,
 * and small helpers return edited copies of it as the frame after. The tests then ask whether
 * changed cells lie inside the returned regions and untouched ones outside. The helpers find a
 * cell by its index, so they rely on the grid's row by row order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <orvik/display/Quads.h>

namespace ovtest {
namespace {

using ov::Quads;

const sf::Vector2u PICTURE(800, 600);

/// A quad of 10 x 20 pixels, a cell of the grid below, at pixel (x, y).
void addQuad(Quads& quads, sf::Vector2f at, sf::Color color) {
  sf::Vector2f size(10, 20);
  sf::Vertex top_left(at, color), top_right(at + sf::Vector2f(size.x, 0), color);
  sf::Vertex bottom_left(at + sf::Vector2f(0, size.y), color), bottom_right(at + size, color);
  // Two triangles that share the diagonal from top right to bottom left, six vertices in all.
  // first() and the edits below count on that six.
  quads.insert(quads.end(), {top_left, top_right, bottom_left, bottom_left, top_right, bottom_right});
}

sf::Vector2f cell(int column, int row) {
  return sf::Vector2f(10.0f * static_cast<float>(column), 20.0f * static_cast<float>(row));
}

/// Every cell of the 800 x 600 picture, row by row, in white.
Quads grid() {
  Quads quads;
  for (int row = 0; row < 30; row++)
    for (int column = 0; column < 80; column++)
      addQuad(quads, cell(column, row), sf::Color::White);
  return quads;
}

// Index of a cell's first vertex in grid(): cell (40, 15) gives (15 x 80 + 40) x 6 = 7440.
std::size_t first(int column, int row) { return static_cast<std::size_t>((row * 80 + column) * 6); }

Quads recoloured(Quads quads, const std::vector<sf::Vector2i>& cells) {
  for (sf::Vector2i c : cells)
    for (std::size_t i = first(c.x, c.y); i < first(c.x, c.y) + 6; i++)
      quads[i].color = sf::Color::Red;
  return quads;
}

Quads moved(Quads quads, sf::Vector2i from, sf::Vector2f to) {
  Quads quad;
  addQuad(quad, to, sf::Color::White);
  std::copy(quad.begin(), quad.end(), quads.begin() + static_cast<std::ptrdiff_t>(first(from.x, from.y)));
  return quads;
}

// Every later quad moves six vertices along while its picture stays the same. Comparing index by
// index would report all of them as changed.
Quads inserted(Quads quads, sf::Vector2i before, sf::Vector2f at) {
  Quads quad;
  addQuad(quad, at, sf::Color::Red);
  quads.insert(quads.begin() + static_cast<std::ptrdiff_t>(first(before.x, before.y)), quad.begin(),
               quad.end());
  return quads;
}

sf::IntRect cellRect(int column, int row) { return sf::IntRect(column * 10, row * 20, 10, 20); }

bool covered(const std::vector<sf::IntRect>& regions, sf::Vector2i pixel) {
  for (sf::IntRect region : regions)
    if (region.contains(pixel))
      return true;
  return false;
}

TEST(QuadsTest, RegionsHoldWhatChangedAndLittleElse) {
  struct Case {
    std::string name;
    Quads after;
    std::vector<sf::IntRect> changed;
    std::vector<sf::Vector2i> kept_cells;
  };
  const Quads before = grid();
  // Leaves out the last 80 quads, which are row 29.
  Quads shorter(before.begin(), before.end() - 6 * 80);
  Quads off_picture = before;
  addQuad(off_picture, sf::Vector2f(900, 700), sf::Color::White);
  std::vector<sf::Vector2i> scattered;
  // The cells run from (0, 0) to (78, 3). The case also expects (78, 12), which is not recoloured
  // itself, so it is covered only if cells are joined into larger regions.
  for (int i = 0; i < 40; i++)
    scattered.push_back(sf::Vector2i(i * 2, (i * 7) % 30));
  const Case cases[] = {
      {"nothing", before, {}, {{0, 0}, {40, 15}, {79, 29}}},
      {"one cell's colour", recoloured(before, {{40, 15}}), {cellRect(40, 15)}, {{38, 15}, {40, 13}, {0, 0}}},
      {"two cells far apart",
       recoloured(before, {{1, 1}, {78, 28}}),
       {cellRect(1, 1), cellRect(78, 28)},
       {{40, 15}, {3, 1}, {76, 28}}},
      {"a cell moved",
       moved(before, {10, 10}, cell(60, 20)),
       {cellRect(10, 10), cellRect(60, 20)},
       {{35, 15}, {12, 10}, {62, 20}}},
      {"a cell inserted",
       inserted(before, {30, 5}, cell(50, 25)),
       {cellRect(50, 25)},
       {{30, 5}, {31, 5}, {40, 15}}},
      {"the last row left out", shorter, {cellRect(0, 29), cellRect(79, 29)}, {{40, 27}, {0, 0}}},
      {"cells joined into one region", recoloured(before, scattered), {cellRect(0, 0), cellRect(78, 12)}, {}},
      {"a cell off the picture", off_picture, {}, {{79, 29}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::vector<sf::IntRect>> regions = ov::changedRegions(before, c.after, PICTURE);
    ASSERT_TRUE(regions.has_value());
    EXPECT_EQ(regions->empty(), c.changed.empty());
    // Checks the first and last pixel of the cell, since contains() excludes the right and bottom
    // edges.
    for (sf::IntRect rect : c.changed)
      for (sf::Vector2i corner :
           {sf::Vector2i(rect.left, rect.top), sf::Vector2i(rect.left + 9, rect.top + 19)})
        EXPECT_TRUE(covered(*regions, corner)) << corner.x << ", " << corner.y;
    for (sf::Vector2i kept : c.kept_cells)
      EXPECT_FALSE(covered(*regions, sf::Vector2i(kept.x * 10 + 5, kept.y * 20 + 10)))
          << kept.x << ", " << kept.y;
  }
}

TEST(QuadsTest, ChangesOverHalfThePictureGiveNoRegions) {
  const Quads before = grid();
  std::vector<sf::Vector2i> most;
  // 16 of the 30 rows are just over half the picture.
  for (int row = 0; row < 16; row++)
    for (int column = 0; column < 80; column++)
      most.push_back(sf::Vector2i(column, row));
  Quads not_a_number = before;
  // A position that is not a number has no place in any rectangle, so a single such vertex has to
  // give no regions at all.
  not_a_number[first(5, 5)].position.x = std::nanf("");
  EXPECT_FALSE(ov::changedRegions(before, recoloured(before, most), PICTURE).has_value());
  EXPECT_FALSE(ov::changedRegions(before, Quads(), PICTURE).has_value());
  EXPECT_FALSE(ov::changedRegions(before, not_a_number, PICTURE).has_value());
}

}  // namespace
}  // namespace ovtest
