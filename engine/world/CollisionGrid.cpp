/*
 * Narrows collision tests to nearby objects by filing each one under every square bucket its world
 * box touches, or in one separate list when it covers too many. Each object carries its own filing
 * record, which later updates and removals use to find its entries again. A query gathers
 * candidates by shared buckets, not by exact overlap, and sees boxes as they were at the last
 * insert or update.
 */
#include <orvik/world/CollisionGrid.h>

#include <algorithm>
#include <cmath>

#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>

namespace ov {

namespace {

/// Beyond this many cells from the origin a bucket number would not fit the key.
const float FARTHEST = 1e9f;

/// Objects covering more buckets than this are kept apart; boxes tested against more than
/// QUERY_BUCKETS read the whole list instead.
const int64_t OBJECT_BUCKETS = 64;
const int64_t QUERY_BUCKETS = 256;

bool usable(float low, float high) {
  return std::isfinite(low) && std::isfinite(high) && low <= high && -FARTHEST <= low && high <= FARTHEST;
}

// Rounds down, not towards zero: a coordinate just below 0 belongs to bucket -1, where truncation
// would put it in bucket 0.
int64_t bucketOf(float cells) { return static_cast<int64_t>(std::floor(cells / CollisionGrid::BUCKET_SIZE)); }

// The column fills the high 32 bits and the row the low ones. Narrowing the row first keeps a
// negative row's sign bits out of the column: column 1, row -1 gives 0x1FFFFFFFF.
uint64_t keyOf(int64_t column, int64_t row) {
  return (static_cast<uint64_t>(column) << 32) ^ static_cast<uint32_t>(row);
}

}  // namespace

// Wide ranges are equal whatever their sides, since such objects share one list and moving them
// changes nothing there.
bool CollisionGrid::Range::operator==(const Range& other) const {
  return wide == other.wide &&
         (wide || (left == other.left && top == other.top && right == other.right && bottom == other.bottom));
}

CollisionGrid::Range CollisionGrid::rangeOf(Box box, int64_t max_buckets) {
  float left = box.getCorner().getX();
  float right = left + box.getHorizontal();
  float top = box.getCorner().getY();
  float bottom = top + box.getVertical();
  Range range;
  // Must come before the conversions below, as casting NaN or an infinity to an integer is
  // undefined.
  if (!usable(left, right) || !usable(top, bottom))
    return range;
  range.left = bucketOf(left);
  range.right = bucketOf(right);
  range.top = bucketOf(top);
  range.bottom = bucketOf(bottom);
  // Both ends are included: columns 2 to 4 by rows 0 to 1 make 3 x 2 = 6 buckets.
  range.wide = (range.right - range.left + 1) * (range.bottom - range.top + 1) > max_buckets;
  return range;
}

void CollisionGrid::file(const Filed& filed, const Range& range) {
  if (range.wide) {
    wide_objects.push_back(filed);
    return;
  }
  for (int64_t column = range.left; column <= range.right; column++)
    for (int64_t row = range.top; row <= range.bottom; row++)
      buckets[keyOf(column, row)].push_back(filed);
}

void CollisionGrid::unfile(Object* p_o, const Range& range) {
  auto drop = [p_o](std::vector<Filed>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [p_o](const Filed& filed) { return filed.second == p_o; }),
        list.end());
  };
  if (range.wide) {
    drop(wide_objects);
    return;
  }
  // A bucket goes with its last object, so that objects roaming a large world leave none behind.
  for (int64_t column = range.left; column <= range.right; column++) {
    for (int64_t row = range.top; row <= range.bottom; row++) {
      auto bucket = buckets.find(keyOf(column, row));
      if (bucket == buckets.end())
        continue;
      drop(bucket->second);
      if (bucket->second.empty())
        buckets.erase(bucket);
    }
  }
}

std::size_t CollisionGrid::bucketCount() const { return buckets.size(); }

void CollisionGrid::insert(Object* p_o) {
  Filing& filing = p_o->grid_filing;
  // An object is in one grid at a time; a second insert, here or in another grid, does nothing.
  if (filing.p_grid)
    return;
  filing = {next_order++, rangeOf(getWorldBox(p_o), OBJECT_BUCKETS), this};
  file({filing.order, p_o}, filing.range);
}

void CollisionGrid::remove(Object* p_o) {
  Filing& filing = p_o->grid_filing;
  if (filing.p_grid != this)
    return;
  unfile(p_o, filing.range);
  filing.p_grid = nullptr;
}

void CollisionGrid::update(Object* p_o) {
  Filing& filing = p_o->grid_filing;
  if (filing.p_grid != this)
    return;
  Range range = rangeOf(getWorldBox(p_o), OBJECT_BUCKETS);
  if (range == filing.range)
    return;
  // The old range has to be used here, before it is overwritten, or stale entries would remain.
  // The order number is kept, so moving does not change an object's place in query results.
  unfile(p_o, filing.range);
  filing.range = range;
  file({filing.order, p_o}, range);
}

bool CollisionGrid::near(Box box, ObjectList& near) const {
  Range range = rangeOf(box, QUERY_BUCKETS);
  if (range.wide)
    return false;
  found.assign(wide_objects.begin(), wide_objects.end());
  for (int64_t column = range.left; column <= range.right; column++) {
    for (int64_t row = range.top; row <= range.bottom; row++) {
      auto bucket = buckets.find(keyOf(column, row));
      if (bucket != buckets.end())
        found.insert(found.end(), bucket->second.begin(), bucket->second.end());
    }
  }
  // An object spanning several buckets was gathered several times. Sorting by order number brings
  // its copies together for unique, and returns candidates in the order they were inserted.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const Filed& filed : found)
    near.insert(filed.second);
  return true;
}

}  // namespace ov
