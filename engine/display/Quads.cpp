/*
 * Finds which parts of a picture differ between two lists of quads, so that the rest can stay as
 * drawn. changedRegions skips the quads both lists share at the start and the end, and hands the
 * bounds of what remains to Regions, which joins overlapping rectangles and gives up once they
 * cover over half the picture. Each list is walked six vertices at a time, so its length must be a
 * multiple of QUAD_VERTICES.
 */
#include <orvik/display/Quads.h>

#include <algorithm>
#include <cmath>

namespace ov {

namespace {

/// Past this many rectangles, a new one is joined to the one that grows least by it.
const std::size_t MAX_REGIONS = 16;

bool sameVertex(const sf::Vertex& a, const sf::Vertex& b) {
  return a.position == b.position && a.color == b.color && a.texCoords == b.texCoords;
}

bool sameQuad(const Quads& a, std::size_t a_first, const Quads& b, std::size_t b_first) {
  auto a_corners = quadAt(a, a_first);
  return std::equal(a_corners, a_corners + QUAD_VERTICES, quadAt(b, b_first), sameVertex);
}

/// Rectangles that take in every rectangle added to them, joining those that overlap.
class Regions {
 public:
  explicit Regions(sf::Vector2u size) : limit(static_cast<long>(size.x) * static_cast<long>(size.y) / 2) {}

  /// False once the rectangles cover more than half the picture.
  bool add(sf::IntRect rect) {
    // A quad outside the picture has empty bounds, which must not take up a place in the list.
    if (rect.width <= 0 || rect.height <= 0)
      return true;
    // Joins the first overlap found; the grown rectangle may then overlap others, which stay
    // separate. Their shared pixels count twice in coveredArea, so the limit can be reached early
    // but not late.
    auto joining =
        std::find_if(rects.begin(), rects.end(), [&](sf::IntRect r) { return r.intersects(rect); });
    // A 17th separate rectangle joins an existing one, so the list is not empty when leastGrowing
    // searches it.
    if (joining == rects.end() && rects.size() >= MAX_REGIONS)
      joining = leastGrowing(rect);
    if (joining == rects.end())
      rects.push_back(rect);
    else
      *joining = join(*joining, rect);
    return coveredArea() <= limit;
  }

  std::vector<sf::IntRect> rects;

 private:
  std::vector<sf::IntRect>::iterator leastGrowing(sf::IntRect rect) {
    // Growth counts the empty space taken in: 10 x 10 at x 0 joined with 10 x 10 at x 20 becomes
    // 30 x 10, a growth of 200.
    auto growth = [&](sf::IntRect r) { return area(join(r, rect)) - area(r); };
    return std::min_element(rects.begin(), rects.end(),
                            [&](sf::IntRect a, sf::IntRect b) { return growth(a) < growth(b); });
  }

  long coveredArea() const {
    long sum = 0;
    for (sf::IntRect r : rects)
      sum += area(r);
    return sum;
  }

  long limit;
};

/// The rectangles of the quads from vertex `first` to `last`.
bool addQuads(Regions& regions, const Quads& quads, std::size_t first, std::size_t last, sf::Vector2u size) {
  for (std::size_t i = first; i < last; i += QUAD_VERTICES)
    if (!regions.add(quadBounds(quads, i, size)))
      return false;
  return true;
}

/// The rectangles, before and after, of the quads from vertex `first` to `last` that differ.
bool addChangedQuads(Regions& regions, const Quads& before, const Quads& after, std::size_t first,
                     std::size_t last, sf::Vector2u size) {
  // A changed quad adds two places: where it was, to be cleared, and where it is now, to be drawn.
  for (std::size_t i = first; i < last; i += QUAD_VERTICES)
    if (!sameQuad(before, i, after, i) &&
        !(regions.add(quadBounds(before, i, size)) && regions.add(quadBounds(after, i, size))))
      return false;
  return true;
}

}  // namespace

Quads::const_iterator quadAt(const Quads& quads, std::size_t first) {
  return quads.begin() + static_cast<std::ptrdiff_t>(first);
}

sf::IntRect join(sf::IntRect a, sf::IntRect b) {
  int left = std::min(a.left, b.left);
  int top = std::min(a.top, b.top);
  int right = std::max(a.left + a.width, b.left + b.width);
  int bottom = std::max(a.top + a.height, b.top + b.height);
  return sf::IntRect(left, top, right - left, bottom - top);
}

long area(sf::IntRect rect) { return static_cast<long>(rect.width) * rect.height; }

std::array<sf::Vertex, QUAD_VERTICES> quadCorners(sf::Vector2f top_left, sf::Vector2f bottom_right,
                                                  sf::Color color, sf::Vector2f tex_top_left,
                                                  sf::Vector2f tex_bottom_right) {
  sf::Vertex top_right({bottom_right.x, top_left.y}, color, {tex_bottom_right.x, tex_top_left.y});
  sf::Vertex bottom_left({top_left.x, bottom_right.y}, color, {tex_top_left.x, tex_bottom_right.y});
  return {sf::Vertex(top_left, color, tex_top_left),        top_right, bottom_left, bottom_left, top_right,
          sf::Vertex(bottom_right, color, tex_bottom_right)};
}

sf::IntRect quadBounds(const Quads& quads, std::size_t first, sf::Vector2u size) {
  auto corners = quadAt(quads, first);
  auto [left, right] = std::minmax_element(
      corners, corners + QUAD_VERTICES,
      [](const sf::Vertex& a, const sf::Vertex& b) { return a.position.x < b.position.x; });
  auto [top, bottom] = std::minmax_element(
      corners, corners + QUAD_VERTICES,
      [](const sf::Vertex& a, const sf::Vertex& b) { return a.position.y < b.position.y; });
  // Corners from x 10.2 to 20.5 give left 9 and right 22, so a width of 13.
  sf::FloatRect pixels(std::floor(left->position.x) - 1, std::floor(top->position.y) - 1, 0, 0);
  pixels.width = std::ceil(right->position.x) + 1 - pixels.left;
  pixels.height = std::ceil(bottom->position.y) + 1 - pixels.top;
  sf::FloatRect picture(0, 0, static_cast<float>(size.x), static_cast<float>(size.y));
  // An infinite corner cannot be turned into an int, so the whole picture stands in; in
  // changedRegions that passes the half-picture limit and gives nullopt.
  if (!std::isfinite(pixels.left) || !std::isfinite(pixels.top) || !std::isfinite(pixels.width) ||
      !std::isfinite(pixels.height))
    return sf::IntRect(picture);
  sf::FloatRect inside;
  if (!picture.intersects(pixels, inside))
    return sf::IntRect();
  return sf::IntRect(inside);
}

std::optional<std::vector<sf::IntRect>> changedRegions(const Quads& before, const Quads& after,
                                                       sf::Vector2u size) {
  std::size_t shorter = std::min(before.size(), after.size());
  std::size_t same_start = 0;
  while (same_start < shorter && sameQuad(before, same_start, after, same_start))
    same_start += QUAD_VERTICES;
  std::size_t same_end = 0;
  // Stops at the shared start, so no quad of the shorter list is matched twice: A B C against A C
  // gives a start of 6 and an end of 6, leaving B.
  while (same_start + same_end < shorter && sameQuad(before, before.size() - same_end - QUAD_VERTICES, after,
                                                     after.size() - same_end - QUAD_VERTICES))
    same_end += QUAD_VERTICES;
  Regions regions(size);
  // With equal lengths, quads are compared by index and equal ones in the middle add nothing. With
  // unequal lengths the indexes no longer match, so both middles are added whole.
  bool small = before.size() == after.size()
                   ? addChangedQuads(regions, before, after, same_start, before.size() - same_end, size)
                   : addQuads(regions, before, same_start, before.size() - same_end, size) &&
                         addQuads(regions, after, same_start, after.size() - same_end, size);
  if (!small)
    return std::nullopt;
  return regions.rects;
}

}  // namespace ov
