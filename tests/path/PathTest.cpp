/*
 * Walks a path from its first waypoint to its end and checks which indices a caller may jump to.
 */
#include <gtest/gtest.h>

#include <vector>

#include <orvik/path/Path.h>

namespace {

using ov::Path;
using ov::Vector;

TEST(PathTest, WalksItsWaypointsInOrderAndStopsAtTheEnd) {
  Path path({Vector(1, 2), Vector(3, 4), Vector(5, 6)});
  std::vector<Vector> visited;
  for (; !path.isDone(); path.next())
    visited.push_back(path.getCurrentPoint());
  EXPECT_EQ(visited, (std::vector<Vector>{Vector(1, 2), Vector(3, 4), Vector(5, 6)}));
  // Three steps from index 0 give 3, one past the last waypoint, which is the finished state.
  EXPECT_EQ(path.getIndex(), 3);
  path.next();
  EXPECT_EQ(path.getIndex(), 3) << "never past the end";
  EXPECT_EQ(path.getCurrentPoint(), Vector(0, 0));
}

TEST(PathTest, IndexMustNameAWaypoint) {
  Path finished({Vector(1, 1), Vector(2, 2), Vector(3, 3)});
  finished.next();
  finished.next();
  finished.next();
  // Index 3 marks the end but names no waypoint, so it is refused like -1 and the index stays.
  EXPECT_EQ(finished.setIndex(3), -1);
  EXPECT_EQ(finished.setIndex(-1), -1);
  EXPECT_EQ(finished.getIndex(), 3);
  EXPECT_EQ(finished.setIndex(0), 0);
  EXPECT_EQ(finished.getCurrentPoint(), Vector(1, 1));

  Path empty;
  EXPECT_TRUE(empty.isDone());
  EXPECT_EQ(empty.setIndex(0), -1);
  EXPECT_EQ(empty.getIndex(), 0);
}

}  // namespace
