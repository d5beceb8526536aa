// The field of view against libtcod's on random maps and on the edges that break shadowcasting.
#include <libtcod/fov.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <orvik/map/Fov.h>
#include <orvik/map/GridMap.h>

#include "support/Engine.h"

namespace {

using ov::FovAlgorithm;
using ov::GridMap;

// One call of computeFov(): the origin, the radius and the two choices. It travels as a unit so
// that libtcodFov() repeats exactly the same call and picture() can print it in a failure.
struct Case {
  int x;
  int y;
  int radius;
  bool light_walls;
  FovAlgorithm algorithm;
};

/// What libtcod sees from the same origin of the same map.
GridMap libtcodFov(const GridMap& transparent, const Case& c) {
  // libtcod hands out a raw C pointer; with TCOD_map_delete as the deleter the map is freed on
  // return, whether or not the check below fails.
  std::unique_ptr<TCOD_Map, void (*)(TCOD_Map*)> map(TCOD_map_new(transparent.getWidth(), transparent.getHeight()),
                                                     TCOD_map_delete);
  // The last argument is libtcod's walkable flag. Sight depends on the transparent flag before it,
  // so a constant will do.
  for (int y = 0; y < transparent.getHeight(); y++)
    for (int x = 0; x < transparent.getWidth(); x++)
      TCOD_map_set_properties(map.get(), x, y, transparent.isOpen(x, y), true);
  // Whatever is not SHADOW becomes the symmetric algorithm here, so a third FovAlgorithm would
  // need its own case, both here and in picture().
  TCOD_fov_algorithm_t algorithm = c.algorithm == FovAlgorithm::SHADOW ? FOV_SHADOW : FOV_SYMMETRIC_SHADOWCAST;
  // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand in
  // a function that returns a GridMap.
  EXPECT_EQ(TCOD_map_compute_fov(map.get(), c.x, c.y, c.radius, c.light_walls, algorithm), TCOD_E_OK);
  GridMap seen(transparent.getWidth(), transparent.getHeight());
  for (int y = 0; y < transparent.getHeight(); y++)
    for (int x = 0; x < transparent.getWidth(); x++)
      seen.setOpen(x, y, TCOD_map_is_in_fov(map.get(), x, y));
  return seen;
}

/// The map with '#' for closed cells, '.' for open ones, '@' at the origin, and where the two
/// results differ, 'o' for a cell only `seen` has and 'x' for one only `expected` has.
std::string picture(const GridMap& transparent, const Case& c, const GridMap& seen, const GridMap& expected) {
  std::ostringstream out;
  out << "origin (" << c.x << ", " << c.y << ") radius " << c.radius << (c.light_walls ? " light walls" : "")
      << (c.algorithm == FovAlgorithm::SHADOW ? " shadow" : " symmetric") << "\n";
  for (int y = 0; y < transparent.getHeight(); y++) {
    for (int x = 0; x < transparent.getWidth(); x++) {
      char cell = transparent.isOpen(x, y) ? '.' : '#';
      // The origin is tested first, so its cell shows '@' even where the two results differ on it.
      if (x == c.x && y == c.y)
        cell = '@';
      else if (seen.isOpen(x, y) != expected.isOpen(x, y))
        cell = seen.isOpen(x, y) ? 'o' : 'x';
      out << cell;
    }
    out << "\n";
  }
  return out.str();
}

/// Checks that both algorithms, with walls lit and not, see what libtcod sees. The result goes
/// to the same map each time, whatever its size before, as a game would call it.
void expectSameAsLibtcod(const GridMap& transparent, int x, int y, int radius) {
  static GridMap seen;
  for (FovAlgorithm algorithm : {FovAlgorithm::SYMMETRIC_SHADOWCAST, FovAlgorithm::SHADOW}) {
    for (bool light_walls : {true, false}) {
      Case c{x, y, radius, light_walls, algorithm};
      // A failed ASSERT leaves only this helper, not the test that called it. Callers that should
      // stop at the first bad map ask HasFatalFailure() afterwards.
      ASSERT_EQ(ov::computeFov(transparent, x, y, radius, light_walls, algorithm, seen), 0);
      GridMap expected = libtcodFov(transparent, c);
      // The picture is streamed only when the maps differ, so the comparisons that pass do not pay
      // for drawing it.
      ASSERT_EQ(seen, expected) << picture(transparent, c, seen, expected);
    }
  }
}

// Builds a map from text: the row is y, the character is x, '.' is open and any other character is
// closed. There must be at least one row, and the rows must be equally long, since the width comes
// from the first one.
GridMap mapOf(const std::vector<std::string>& rows) {
  GridMap map(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < map.getHeight(); y++)
    for (int x = 0; x < map.getWidth(); x++)
      map.setOpen(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.');
  return map;
}

// Closes each cell with probability `closed`, drawing row by row from the caller's generator. The
// generator moves on by the whole map, so later draws depend on the sizes of the maps made before.
GridMap randomMap(std::mt19937& random, int width, int height, double closed) {
  std::bernoulli_distribution is_closed(closed);
  GridMap map(width, height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      map.setOpen(x, y, !is_closed(random));
  return map;
}

TEST(FovTest, SeesWhatLibtcodSeesOnRandomMaps) {
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> size(1, 48);
  std::uniform_real_distribution<double> closed(0.0, 0.6);
  // The index i % 8 walks through this list, so 400 maps give each radius 50 times. Radius 0 means
  // no limit to libtcod.
  const int radii[] = {0, 1, 2, 3, 5, 8, 13, 40};
  for (int i = 0; i < 400; i++) {
    // The compiler chooses the order in which these arguments draw from `random`, so map 17, say,
    // need not be the same map under another compiler. The checks hold for whatever map comes out.
    GridMap map = randomMap(random, size(random), size(random), closed(random));
    // Both ends of the distribution are included, hence the - 1. A map of one column draws from 0
    // to 0.
    int x = std::uniform_int_distribution<int>(0, map.getWidth() - 1)(random);
    int y = std::uniform_int_distribution<int>(0, map.getHeight() - 1)(random);
    SCOPED_TRACE("map " + std::to_string(i));
    expectSameAsLibtcod(map, x, y, radii[i % 8]);
    if (HasFatalFailure())
      return;
  }
}

// Far from the origin, slopes of neighbouring cells differ by less than a float's precision.
TEST(FovTest, SeesWhatLibtcodSeesOnLargeMaps) {
  std::mt19937 random(7);
  for (double closed : {0.02, 0.1, 0.33}) {
    GridMap map = randomMap(random, 700, 500, closed);
    SCOPED_TRACE("closed " + std::to_string(closed));
    // From column 3 of 700 with no limit, sight runs up to 696 columns to the right. The next call
    // looks up from the bottom row with a radius of 300.
    expectSameAsLibtcod(map, 3, 250, 0);
    expectSameAsLibtcod(map, 350, 499, 300);
    if (HasFatalFailure())
      return;
  }
}

TEST(FovTest, SeesWhatLibtcodSeesOnTheEdges) {
  // The origins in the table below are (character, row): (3, 2) in `room` and (4, 1) in `pillars`
  // both fall on a '#'. Moving a wall here can quietly turn such a case into an ordinary one.
  const std::vector<std::string> room = {"#########", "#.......#", "#..#....#", "#....#..#", "#.......#", "#########"};
  const std::vector<std::string> pillars = {"..........", ".#..#..#..", "..........", ".#..#..#..", ".........."};
  struct Edge {
    const char* name;
    std::vector<std::string> rows;
    int x;
    int y;
    int radius;
  } edges[] = {
      {"origin on a wall", room, 3, 2, 0},
      {"origin on the outer wall", room, 0, 3, 0},
      {"top left corner", pillars, 0, 0, 0},
      {"top right corner", pillars, 9, 0, 0},
      {"bottom left corner", pillars, 0, 4, 0},
      {"bottom right corner", pillars, 9, 4, 0},
      {"radius 1", pillars, 4, 2, 1},
      {"radius 1 on a wall", pillars, 4, 1, 1},
      {"radius 2", pillars, 4, 2, 2},
      {"all open", std::vector<std::string>(7, "........."), 4, 3, 0},
      {"all open, radius 3", std::vector<std::string>(9, "........."), 4, 4, 3},
      {"all closed", std::vector<std::string>(7, "#########"), 4, 3, 0},
      {"one open cell", {"."}, 0, 0, 0},
      {"one closed cell", {"#"}, 0, 0, 1},
      {"one row", {"..#....#.."}, 4, 0, 0},
      {"one column", {".", "#", ".", ".", "#"}, 0, 2, 0},
  };
  // There is no stop after a failure here, so each edge reports on its own under its name.
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.name);
    expectSameAsLibtcod(mapOf(edge.rows), edge.x, edge.y, edge.radius);
  }
}

// The two algorithms measure the radius differently, as libtcod's do.
TEST(FovTest, SymmetricShadowcastingStopsJustShortOfTheRadius) {
  GridMap open(9, 9, true);
  GridMap seen;
  ASSERT_EQ(ov::computeFov(open, 4, 4, 3, true, FovAlgorithm::SYMMETRIC_SHADOWCAST, seen), 0);
  // Squared distances from (4, 4) explain the checks, with a radius of 3 giving 9. The symmetric
  // algorithm needs less than 9: (7, 4) is at exactly 9 and stays dark, (6, 6) is at 4 + 4 = 8 and
  // is seen. SHADOW takes 9 as well, so it sees (7, 4) but not (7, 5) at 9 + 1 = 10.
  EXPECT_FALSE(seen.isOpen(7, 4));
  EXPECT_TRUE(seen.isOpen(6, 6));
  EXPECT_TRUE(seen.isOpen(4, 2));
  ASSERT_EQ(ov::computeFov(open, 4, 4, 3, true, FovAlgorithm::SHADOW, seen), 0);
  EXPECT_TRUE(seen.isOpen(7, 4));
  EXPECT_FALSE(seen.isOpen(7, 5));
}

TEST(FovTest, TheMapMayTakeItsOwnView) {
  GridMap map = mapOf({"..#..", ".....", "#...."});
  GridMap expected;
  // The separate result has to come first, because the second call overwrites the map it reads
  // from.
  ASSERT_EQ(ov::computeFov(map, 1, 1, 0, false, FovAlgorithm::SHADOW, expected), 0);
  ASSERT_EQ(ov::computeFov(map, 1, 1, 0, false, FovAlgorithm::SHADOW, map), 0);
  EXPECT_EQ(map, expected);
  // Cell (2, 0) is the '#' diagonally next to the origin. With walls unlit it must not count as
  // seen.
  EXPECT_FALSE(map.isOpen(2, 0));
}

TEST(FovTest, AClosedOriginIsSeenUnlessWallsAreNot) {
  GridMap closed(1, 1);
  GridMap seen;
  const std::pair<FovAlgorithm, bool> cases[] = {{FovAlgorithm::SYMMETRIC_SHADOWCAST, true},
                                                 {FovAlgorithm::SYMMETRIC_SHADOWCAST, false},
                                                 {FovAlgorithm::SHADOW, true},
                                                 {FovAlgorithm::SHADOW, false}};
  for (auto [algorithm, light_walls] : cases) {
    ASSERT_EQ(ov::computeFov(closed, 0, 0, 0, light_walls, algorithm, seen), 0);
    // Of the four pairs only the symmetric algorithm with walls unlit leaves the closed origin
    // dark.
    EXPECT_EQ(seen.isOpen(0, 0), light_walls || algorithm == FovAlgorithm::SHADOW);
  }
}

// The refusals are checked through the log, which needs a started engine. The FovTest cases above
// call computeFov() without one.
class FovErrorTest : public ovtest::EngineTest {};

TEST_F(FovErrorTest, AnOriginOutsideTheMapOrANegativeRadiusIsRefused) {
  ASSERT_EQ(startEngine(), 0);
  GridMap map(8, 5, true);
  // An all-open 2 x 2 map, unlike any result for the 8 x 5 map, so the comparison after the
  // refused calls shows whether one of them wrote to it.
  GridMap seen(2, 2, true);
  EXPECT_EQ(ov::computeFov(map, 8, 0, 0, true, FovAlgorithm::SYMMETRIC_SHADOWCAST, seen), -1);
  EXPECT_EQ(ov::computeFov(map, 0, -1, 0, true, FovAlgorithm::SHADOW, seen), -1);
  EXPECT_EQ(ov::computeFov(map, 1, 1, -2, true, FovAlgorithm::SHADOW, seen), -1);
  EXPECT_EQ(ov::computeFov(GridMap(), 0, 0, 0, true, FovAlgorithm::SHADOW, seen), -1);
  EXPECT_EQ(seen, GridMap(2, 2, true));
  std::vector<std::string> lines = log.engineMessages();
  std::vector<std::string> expected = {"computeFov(): origin (8, 0) lies outside the map of 8 x 5 cells.",
                                       "computeFov(): origin (0, -1) lies outside the map of 8 x 5 cells.",
                                       "computeFov(): radius -2 is negative.",
                                       "computeFov(): origin (0, 0) lies outside the map of 0 x 0 cells."};
  // Must be fatal: lines.end() - 4 below is only valid with at least four lines. Comparing just
  // the last four leaves out whatever was logged earlier.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), expected);
}

}  // namespace
