#include <orvik/display/CellGraphics.h>

#include <algorithm>
#include <cmath>

namespace ov {

namespace {

const char32_t FIRST_BOX = 0x2500;
const char32_t FIRST_BLOCK = 0x2580;
const char32_t LAST_BLOCK = 0x259F;

/// A light line is this fraction of the cell's smaller side thick, rounded to whole pixels.
const float LIGHT_LINE = 1.0f / 8;
/// The part of its slot that one dash of a dashed line fills.
const float DASH_FILL = 0.6f;
/// The straight pieces that draw a quarter of a rounded corner.
const int ARC_PIECES = 6;

enum Weight { NONE = 0, LIGHT = 1, HEAVY = 2, DOUBLE = 3 };
enum Arm { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

/// The weights of the arms of each box-drawing character from U+2500, up, right, down and left.
const char* const ARMS[128] = {
    // ─━│┃┄┅┆┇
    "0101", "0202", "1010", "2020", "0101", "0202", "1010", "2020",
    // ┈┉┊┋┌┍┎┏
    "0101", "0202", "1010", "2020", "0110", "0210", "0120", "0220",
    // ┐┑┒┓└┕┖┗
    "0011", "0012", "0021", "0022", "1100", "1200", "2100", "2200",
    // ┘┙┚┛├┝┞┟
    "1001", "1002", "2001", "2002", "1110", "1210", "2110", "1120",
    // ┠┡┢┣┤┥┦┧
    "2120", "2210", "1220", "2220", "1011", "1012", "2011", "1021",
    // ┨┩┪┫┬┭┮┯
    "2021", "2012", "1022", "2022", "0111", "0112", "0211", "0212",
    // ┰┱┲┳┴┵┶┷
    "0121", "0122", "0221", "0222", "1101", "1102", "1201", "1202",
    // ┸┹┺┻┼┽┾┿
    "2101", "2102", "2201", "2202", "1111", "1112", "1211", "1212",
    // ╀╁╂╃╄╅╆╇
    "2111", "1121", "2121", "2112", "2211", "1122", "1221", "2212",
    // ╈╉╊╋╌╍╎╏
    "1222", "2122", "2221", "2222", "0101", "0202", "1010", "2020",
    // ═║╒╓╔╕╖╗
    "0303", "3030", "0310", "0130", "0330", "0013", "0031", "0033",
    // ╘╙╚╛╜╝╞╟
    "1300", "3100", "3300", "1003", "3001", "3003", "1310", "3130",
    // ╠╡╢╣╤╥╦╧
    "3330", "1013", "3031", "3033", "0313", "0131", "0333", "1303",
    // ╨╩╪╫╬╭╮╯
    "3101", "3303", "1313", "3131", "3333", "0110", "0011", "1001",
    // ╰╱╲╳╴╵╶╷
    "1100", "0000", "0000", "0000", "0001", "1000", "0100", "0010",
    // ╸╹╺╻╼╽╾╿
    "0002", "2000", "0200", "0020", "0201", "1020", "0102", "2010",
};

/// How many dashes a dashed line has in one cell; 0 for a whole line.
int dashes(char32_t code_point) {
  if (code_point >= 0x2504 && code_point <= 0x2507)
    return 3;
  if (code_point >= 0x2508 && code_point <= 0x250B)
    return 4;
  if (code_point >= 0x254C && code_point <= 0x254F)
    return 2;
  return 0;
}

bool isArc(char32_t code_point) { return code_point >= 0x256D && code_point <= 0x2570; }

/// How far a line of this weight reaches across, on either side of its centre line, in units of
/// a light line's thickness. A double line is two light lines a light line apart.
float halfSpan(int weight) {
  static const float spans[] = {0, 0.5f, 1, 1.5f};
  return spans[weight];
}

/// How far past the centre one stroke of a double arm reaches, in light lines: `side` is the
/// arm on the stroke's side of it, `other` the arm on the other side. It stops at the near
/// stroke of a double arm on its side, crosses a single one, and turns the outer corner to the
/// far stroke of a double arm on the other side.
float doubleReach(int side, int other) {
  if (side == DOUBLE)
    return -0.5f;
  if (side != NONE)
    return halfSpan(side);
  return other == DOUBLE ? 1.5f : halfSpan(other);
}

/// Fractions of a cell, left, top, right and bottom.
struct Part {
  float left, top, right, bottom;
};

/// The block elements from U+2580 but the shades: the parts of the cell they fill.
bool blockPart(char32_t code_point, Part& part) {
  int index = static_cast<int>(code_point - FIRST_BLOCK);
  float eighth = 1.0f / 8;
  if (index == 0) {
    part = {0, 0, 1, 0.5f};  // ▀
  } else if (index <= 8) {
    part = {0, 1 - index * eighth, 1, 1};  // ▁ to █
  } else if (index <= 15) {
    part = {0, 0, (16 - index) * eighth, 1};  // ▉ to ▏
  } else if (index == 16) {
    part = {0.5f, 0, 1, 1};  // ▐
  } else if (index == 20) {
    part = {0, 0, 1, eighth};  // ▔
  } else if (index == 21) {
    part = {1 - eighth, 0, 1, 1};  // ▕
  } else {
    return false;
  }
  return true;
}

/// The quadrants that the quadrant characters from U+2596 fill: upper left 1, upper right 2,
/// lower left 4, lower right 8.
const int QUADRANTS[10] = {4, 8, 1, 13, 9, 7, 11, 2, 6, 14};

/// Appends the quads of one character in one cell.
class Painter {
 public:
  Painter(Quads& new_quads, CellEdges new_cell, sf::Vector2f window_pixel, sf::Color new_color,
          sf::Vector2f new_texel)
      : quads(new_quads), cell(new_cell), color(new_color), texel(new_texel) {
    float width = cell.right - cell.left;
    float height = cell.bottom - cell.top;
    float pixels = std::round(std::min(width / window_pixel.x, height / window_pixel.y) * LIGHT_LINE);
    pixels = std::max(pixels, 1.0f);
    light = sf::Vector2f(pixels * window_pixel.x, pixels * window_pixel.y);
    centre = sf::Vector2f(cell.left + width / 2, cell.top + height / 2);
  }

  void paint(char32_t code_point) {
    if (code_point >= FIRST_BLOCK)
      paintBlock(code_point);
    else if (code_point >= 0x2571 && code_point <= 0x2573)
      paintDiagonals(code_point);
    else
      paintLines(code_point);
  }

 private:
  void paintBlock(char32_t code_point) {
    Part part{};
    if (blockPart(code_point, part)) {
      fill(part);
    } else if (code_point >= 0x2591 && code_point <= 0x2593) {
      color.a = static_cast<sf::Uint8>(color.a * (code_point - 0x2590) / 4);
      fill({0, 0, 1, 1});
    } else {
      int quadrants = QUADRANTS[code_point - 0x2596];
      for (int i = 0; i < 4; i++)
        if (quadrants & (1 << i))
          fill({0.5f * static_cast<float>(i % 2), 0.5f * static_cast<float>(i / 2),
                0.5f * static_cast<float>(i % 2 + 1), 0.5f * static_cast<float>(i / 2 + 1)});
    }
  }

  void paintLines(char32_t code_point) {
    const char* weights = ARMS[code_point - FIRST_BOX];
    int arms[4];
    for (int i = 0; i < 4; i++)
      arms[i] = weights[i] - '0';
    if (int count = dashes(code_point)) {
      paintDashes(arms, count);
      return;
    }
    bool arc = isArc(code_point);
    float radius = arc ? std::min(cell.right - cell.left, cell.bottom - cell.top) / 2 : 0;
    for (int arm = UP; arm <= LEFT; arm++)
      if (arms[arm] != NONE)
        paintArm(arm, arms, radius);
    if (arc)
      paintArc(arms, radius);
  }

  /// An arm from the cell's edge towards the centre: one stroke, or two for a double line. An
  /// arm of a rounded corner stops short of the centre by the corner's radius.
  void paintArm(int arm, const int arms[4], float radius) {
    bool horizontal = arm == LEFT || arm == RIGHT;
    int minus = horizontal ? arms[UP] : arms[LEFT];
    int plus = horizontal ? arms[DOWN] : arms[RIGHT];
    float along = horizontal ? light.x : light.y;
    float across = horizontal ? light.y : light.x;
    int weight = arms[arm];
    if (weight == DOUBLE) {
      stroke(arm, -across, across, doubleReach(minus, plus) * along);
      stroke(arm, across, across, doubleReach(plus, minus) * along);
      return;
    }
    float reach = std::max(halfSpan(minus), halfSpan(plus));
    if (minus == DOUBLE || plus == DOUBLE)
      reach = minus == DOUBLE && plus == DOUBLE && arms[(arm + 2) % 4] == NONE ? -0.5f : 1.5f;
    stroke(arm, 0, weight == HEAVY ? 2 * across : across, radius > 0 ? -radius : reach * along);
  }

  /// A stroke of an arm, its centre line `offset` from the cell's, `thickness` across, from the
  /// cell's edge to `reach` past the centre.
  void stroke(int arm, float offset, float thickness, float reach) {
    float half = thickness / 2;
    switch (arm) {
      case UP:
        rect(centre.x + offset - half, cell.top, centre.x + offset + half, centre.y + reach);
        break;
      case RIGHT:
        rect(centre.x - reach, centre.y + offset - half, cell.right, centre.y + offset + half);
        break;
      case DOWN:
        rect(centre.x + offset - half, centre.y - reach, centre.x + offset + half, cell.bottom);
        break;
      default:
        rect(cell.left, centre.y + offset - half, centre.x + reach, centre.y + offset + half);
        break;
    }
  }

  /// A straight dashed line through the cell, its dashes evenly spaced so that they continue in
  /// the next cell.
  void paintDashes(const int arms[4], int count) {
    bool horizontal = arms[LEFT] != NONE;
    int weight = horizontal ? arms[LEFT] : arms[UP];
    float thickness = (weight == HEAVY ? 2 : 1) * (horizontal ? light.y : light.x);
    for (int i = 0; i < count; i++) {
      float slot = 1.0f / static_cast<float>(count);
      float start = (static_cast<float>(i) + (1 - DASH_FILL) / 2) * slot;
      float end = start + DASH_FILL * slot;
      if (horizontal)
        rect(at(cell.left, cell.right, start), centre.y - thickness / 2, at(cell.left, cell.right, end),
             centre.y + thickness / 2);
      else
        rect(centre.x - thickness / 2, at(cell.top, cell.bottom, start), centre.x + thickness / 2,
             at(cell.top, cell.bottom, end));
    }
  }

  /// The quarter circle between the two arms of a rounded corner, where they stop.
  void paintArc(const int arms[4], float radius) {
    float sx = arms[RIGHT] != NONE ? 1.0f : -1.0f;
    float sy = arms[DOWN] != NONE ? 1.0f : -1.0f;
    sf::Vector2f middle(centre.x + sx * radius, centre.y + sy * radius);
    sf::Vector2f from(centre.x, centre.y + sy * radius);
    for (int i = 1; i <= ARC_PIECES; i++) {
      float angle = static_cast<float>(i) * 3.14159265f / 2 / ARC_PIECES;
      sf::Vector2f to(middle.x - sx * radius * std::cos(angle), middle.y - sy * radius * std::sin(angle));
      line(from, to, i < ARC_PIECES);
      from = to;
    }
  }

  /// A light line from `a` to `b`, lengthened by half its thickness at `a`, and at `b` where
  /// `lengthen_end`, so that the pieces of a curve meet without a notch.
  void line(sf::Vector2f a, sf::Vector2f b, bool lengthen_end) {
    sf::Vector2f d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0)
      return;
    d /= length;
    sf::Vector2f lengthen(d.x * light.x / 2, d.y * light.y / 2);
    sf::Vector2f side(-d.y * light.x / 2, d.x * light.y / 2);
    a -= lengthen;
    if (lengthen_end)
      b += lengthen;
    quad(a - side, b - side, b + side, a + side);
  }

  /// Lines from corner to corner, as wide across as a light line is thick, and cut by the cell's
  /// edges; they continue in the cells diagonally next to it.
  void paintDiagonals(char32_t code_point) {
    float width = cell.right - cell.left;
    float height = cell.bottom - cell.top;
    float half = std::min(light.x / 2 * std::sqrt(width * width + height * height) / height, width / 2);
    float rise = height * half / width;  // how far down the line's edge leaves the cell's side
    if (code_point != 0x2572) {          // ╱
      sf::Vector2f top(cell.right - half, cell.top);
      sf::Vector2f bottom(cell.left + half, cell.bottom);
      quad(top, {cell.right, cell.top}, {cell.right, cell.top + rise}, bottom);
      quad(top, bottom, {cell.left, cell.bottom}, {cell.left, cell.bottom - rise});
    }
    if (code_point != 0x2571) {  // ╲
      sf::Vector2f top(cell.left + half, cell.top);
      sf::Vector2f bottom(cell.right - half, cell.bottom);
      quad(top, {cell.left, cell.top}, {cell.left, cell.top + rise}, bottom);
      quad(top, bottom, {cell.right, cell.bottom}, {cell.right, cell.bottom - rise});
    }
  }

  /// The point a fraction of the way from `a` to `b`, exactly `a` and `b` at the ends.
  static float at(float a, float b, float fraction) {
    if (fraction <= 0)
      return a;
    if (fraction >= 1)
      return b;
    return a + (b - a) * fraction;
  }

  void fill(Part part) {
    rect(at(cell.left, cell.right, part.left), at(cell.top, cell.bottom, part.top),
         at(cell.left, cell.right, part.right), at(cell.top, cell.bottom, part.bottom));
  }

  void rect(float left, float top, float right, float bottom) {
    auto corners = quadCorners({left, top}, {right, bottom}, color, texel, texel);
    quads.insert(quads.end(), corners.begin(), corners.end());
  }

  /// Corners of a convex quad in order round it.
  void quad(sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Vector2f d) {
    for (sf::Vector2f corner : {a, b, d, d, b, c})
      quads.emplace_back(corner, color, texel);
  }

  Quads& quads;
  CellEdges cell;
  sf::Color color;
  sf::Vector2f texel;
  /// A light line's thickness, across a vertical line (x) and across a horizontal one (y).
  sf::Vector2f light;
  sf::Vector2f centre;
};

}  // namespace

bool isCellGraphic(char32_t code_point) { return code_point >= FIRST_BOX && code_point <= LAST_BLOCK; }

void appendCellGraphic(Quads& quads, char32_t code_point, CellEdges cell, sf::Vector2f window_pixel,
                       sf::Color color, sf::Vector2f texel) {
  if (!isCellGraphic(code_point))
    return;
  Painter(quads, cell, window_pixel, color, texel).paint(code_point);
}

}  // namespace ov
