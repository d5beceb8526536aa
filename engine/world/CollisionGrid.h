#ifndef OV_COLLISION_GRID_H
#define OV_COLLISION_GRID_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <orvik/core/ObjectList.h>
#include <orvik/world/Box.h>

namespace ov {

class Object;

/// The solid objects filed by where their world boxes lie, in square buckets of
/// BUCKET_SIZE cells, so that a collision test reads only the objects near the box tested.
/// Objects keep the order in which they were filed; a box that touches another box shares
/// at least one bucket with it, edges included.
class CollisionGrid {
 public:
  /// Width and height of one bucket, in cells.
  static constexpr float BUCKET_SIZE = 8;

  /// The buckets a box covers; `wide` when it has no usable extent (negative, not finite,
  /// too far out) or covers too many buckets, and is then kept apart and always read.
  struct Range {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    bool wide = true;
    bool operator==(const Range& other) const;
  };

  /// Where an object is filed, and in which grid. Each object keeps its own, so that
  /// unfiling it looks nothing up, however large the world; an object is therefore filed in
  /// one grid at a time.
  struct Filing {
    uint64_t order = 0;
    Range range;
    const CollisionGrid* p_grid = nullptr;
  };

  /// Files the object after all others, under its current world box; nothing when it is
  /// filed already, here or in another grid.
  void insert(Object* p_o);

  /// Unfiles the object; nothing when it is not filed here.
  void remove(Object* p_o);

  /// Files the object anew under its current world box, keeping its place in the order;
  /// nothing when it is not filed here.
  void update(Object* p_o);

  /// The filed objects whose buckets meet `box`, in filing order: every object whose world
  /// box intersects `box`, and maybe others. False, with `near` untouched, when `box`
  /// spans too many buckets to be worth it.
  bool near(Box box, ObjectList& near) const;

  /// How many buckets hold an object: a bucket is made for the first object filed in it and
  /// goes with the last, so this is bounded by the objects filed now.
  std::size_t bucketCount() const;

 private:
  using Filed = std::pair<uint64_t, Object*>;

  static Range rangeOf(Box box, int64_t max_buckets);
  void file(const Filed& filed, const Range& range);
  void unfile(Object* p_o, const Range& range);

  std::unordered_map<uint64_t, std::vector<Filed>> buckets;
  std::vector<Filed> wide_objects;
  uint64_t next_order = 0;
  mutable std::vector<Filed> found;
};

}  // namespace ov

#endif
