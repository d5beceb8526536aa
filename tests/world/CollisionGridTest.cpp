/*
 * Checks the world's collision lookup, and the bucket grid over its solid objects, against a slow
 * scan of the whole solid list. plainScan works out the expected answer and collisions fetches the
 * real one; both return vectors of pointers, so a wrong order fails just as a missing object does.
 * RandomWorld changes objects through their public setters and world updates, the routes by which
 * the grid has to be kept current. The other tests count buckets while objects roam and place
 * boxes exactly on bucket lines. The world deletes the objects, through markForDelete followed by
 * update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <orvik/resources/Animation.h>
#include <orvik/resources/Sprite.h>
#include <orvik/world/CollisionGrid.h>
#include <orvik/world/Geometry.h>

#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Object;
using ov::Vector;

/// What getCollisions promises, read off the whole solid list.
std::vector<Object*> plainScan(const Object* p_o, Vector where) {
  std::vector<Object*> found;
  // The object is tested as if it stood at the given place, while the others are taken where they
  // are now.
  Box moved = ov::getWorldBox(p_o, where);
  const ov::ObjectList& solid = ov::WorldManager::getInstance().getSceneGraph().solidObjects();
  ov::ObjectListIterator li(&solid);
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject() != p_o && ov::boxIntersectsBox(moved, ov::getWorldBox(li.currentObject())))
      found.push_back(li.currentObject());
  return found;
}

// Copies the world's answer into a vector without sorting it, so that the comparison with
// plainScan also covers the order of the solid list.
std::vector<Object*> collisions(const Object* p_o, Vector where) {
  ov::ObjectList list = ov::WorldManager::getInstance().getCollisions(p_o, where);
  std::vector<Object*> found;
  ov::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    found.push_back(li.currentObject());
  return found;
}

/// A world of random objects changed at random: positions and boxes on a half-cell lattice,
/// so that edges often meet exactly and on bucket lines, a few boxes that span the world,
/// have no extent or a negative one, and a few objects far away or at no number at all.
class RandomWorld {
 public:
  explicit RandomWorld(unsigned seed) : random(seed) {
    const int sizes[][2] = {{3, 1}, {31, 11}, {16, 8}};
    for (const auto& size : sizes) {
      // Animations keep a plain pointer to their sprite. Holding each sprite through unique_ptr
      // keeps its address fixed while the vector grows.
      sprites.emplace_back(std::make_unique<ov::Sprite>(1));
      sprites.back()->setWidth(size[0]);
      sprites.back()->setHeight(size[1]);
    }
  }

  // Needs at least one object; change keeps to this by not deleting the last one.
  Object* someObject() { return objects[pick(objects.size())]; }

  // One place in 40 has no number for x and one lies far outside the rest. The others are
  // multiples of 0.5 in a region of 150 by 100 cells, small enough for objects to meet often.
  Vector somePlace() {
    switch (pick(40)) {
      case 0:
        return Vector(std::numeric_limits<float>::quiet_NaN(), 3);
      case 1:
        return Vector(1e12f, -1e12f);
      default:
        return Vector(half(-30, 120), half(-30, 70));
    }
  }

  Box someBox() {
    switch (pick(30)) {
      case 0:
        return Box(Vector(-50, 0), 300, 2);
      case 1:
        return Box(Vector(0, 0), -3, 2);
      case 2:
        return Box(Vector(0, 0), 0, 0);
      default:
        // The corner lies up to two cells to the upper left of the position, and either extent may
        // come out as zero.
        return Box(Vector(half(-2, 0), half(-2, 0)), half(0, 12), half(0, 6));
    }
  }

  void create() {
    // The constructor puts the object into the world, so the setters below already act on a listed
    // object and exercise the grid's updates.
    Object* p_o = new Object;
    p_o->setPosition(somePlace());
    p_o->setBox(someBox());
    p_o->setSolidness(static_cast<ov::Solidness>(pick(3)));
    objects.push_back(p_o);
  }

  /// One change of the kinds the world sees: a jump, a new box (which also moves the
  /// object to the end of the solid list), a sprite's box, a new solidness, (de)activation,
  /// a step of the world with some objects moving, a new object or a deletion.
  void change() {
    Object* p_o = someObject();
    // Of nine equally likely draws two are jumps, one creates and one deletes, so the number of
    // objects stays roughly level over a run.
    switch (pick(9)) {
      case 0:
      case 1:
        p_o->setPosition(somePlace());
        break;
      case 2:
        p_o->setBox(someBox());
        break;
      case 3:
        p_o->setSolidness(static_cast<ov::Solidness>(pick(3)));
        break;
      case 4:
        p_o->setActive(!p_o->isActive());
        break;
      case 5:
        p_o->setVelocity(Vector(half(-3, 3), half(-3, 3)));
        // An update steps the whole world, so objects given a velocity by earlier changes can move
        // here too.
        ov::WorldManager::getInstance().update();
        break;
      case 6:
        create();
        break;
      case 7: {
        ov::Animation animation;
        animation.setSprite(sprites[pick(sprites.size())].get());
        p_o->setAnimation(animation, true);
        break;
      }
      default:
        // The last object is kept, because someObject cannot choose from an empty list.
        if (objects.size() > 1) {
          ov::WorldManager::getInstance().markForDelete(p_o);
          ov::WorldManager::getInstance().update();
          // The object is already deleted here; its pointer is compared with the list entries but
          // not followed.
          objects.erase(std::find(objects.begin(), objects.end(), p_o));
        }
    }
  }

 private:
  // Gives an index from 0 to n - 1. With n = 0 the subtraction would wrap to a huge number, so n
  // has to be at least 1.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

  // Draws a whole number over twice the range and halves it: half(-2, 0) draws from -4 to 0 and
  // gives -2, -1.5, -1, -0.5 or 0. Such halves are exact in a float, so edges can be equal and not
  // merely close.
  float half(int low, int high) {
    return 0.5f * static_cast<float>(std::uniform_int_distribution<int>(2 * low, 2 * high)(random));
  }

  std::mt19937 random;
  std::vector<std::unique_ptr<ov::Sprite>> sprites;
  // Not owned: the world deletes these objects.
  std::vector<Object*> objects;
};

class CollisionGridTest : public ovtest::WorldTest {};

TEST_F(CollisionGridTest, RandomWorldsFindWhatThePlainScanFinds) {
  for (unsigned seed = 1; seed <= 12; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomWorld random_world(seed);
    for (int i = 0; i < 150; i++)
      random_world.create();
    int collisions_seen = 0;
    for (int change = 0; change < 400; change++) {
      random_world.change();
      for (int query = 0; query < 5; query++) {
        Object* p_o = random_world.someObject();
        // The first query asks about the place where the object stands, where it would find itself
        // if it were not left out.
        Vector where = query == 0 ? p_o->getPosition() : random_world.somePlace();
        std::vector<Object*> expected = plainScan(p_o, where);
        ASSERT_EQ(collisions(p_o, where), expected) << "change " << change << ", query " << query;
        collisions_seen += static_cast<int>(expected.size());
      }
    }
    // Guards against a run in which both sides agree merely because nothing ever collides.
    EXPECT_GT(collisions_seen, 500);
    // The world must be empty before the next seed: plainScan reads its whole solid list, and
    // objects left over would point to sprites that go away with random_world.
    ov::ObjectList all = world.getAllObjects(true);
    ov::ObjectListIterator li(&all);
    for (li.first(); !li.isDone(); li.next())
      world.markForDelete(li.currentObject());
    world.update();
  }
}

TEST_F(CollisionGridTest, RoamingObjectsLeaveNoBucketsBehind) {
  const ov::CollisionGrid& grid = scene_graph.getSolidGrid();
  std::mt19937 random(23);
  std::uniform_real_distribution<float> speed(-1.5f, 1.5f);
  std::vector<Object*> roamers;
  for (int i = 0; i < 20; i++) {
    auto* p_o = new Object;
    p_o->setSolidness(ov::Solidness::SOFT);
    p_o->setBox(Box(Vector(0, 0), 20, 20));
    // Boxes 20 wide stand 25 apart, so the roamers start out separate.
    p_o->setPosition(Vector(static_cast<float>(i) * 25, 0));
    roamers.push_back(p_o);
  }
  // Each box covers at most 4 x 4 buckets.
  const std::size_t most = roamers.size() * 16;
  std::size_t largest = 0;
  for (int step = 0; step < 6000; step++) {
    // A new course every 50 steps lets a roamer cross up to 75 cells on each axis in between.
    // Buckets kept after their last object left would pile up past the bound of 20 * 16 = 320.
    if (step % 50 == 0)
      for (Object* p_o : roamers)
        p_o->setVelocity(Vector(speed(random), speed(random)));
    world.update();
    largest = std::max(largest, grid.bucketCount());
  }
  EXPECT_LE(largest, most);
  for (Object* p_o : roamers)
    world.markForDelete(p_o);
  world.update();
  // With the last solid object gone, no bucket may remain.
  EXPECT_EQ(grid.bucketCount(), 0u);
}

TEST_F(CollisionGridTest, BoxesMeetingOnBucketLinesCollide) {
  struct Case {
    const char* name;
    Box obstacle_box;
    Vector mover_at;
    bool collides;
  };
  const float bucket = ov::CollisionGrid::BUCKET_SIZE;
  // Touching counts as a collision, so an obstacle that ends on a bucket line has to be found from
  // the bucket beyond it. In the first case the obstacle covers 0 to bucket and the query is the
  // point at bucket. The negative line tests rounding below zero, and the last case has edges at
  // -1e30 and 1e30, far too large for ordinary bucket numbers.
  const Case cases[] = {
      {"right edge on a bucket line", Box(Vector(0, 0), bucket, 1), Vector(bucket, 0), true},
      {"just past it", Box(Vector(0, 0), bucket, 1), Vector(bucket + 0.001f, 0), false},
      {"bottom edge on a negative bucket line", Box(Vector(0, -2 * bucket), 1, bucket), Vector(0, -bucket),
       true},
      {"corners meeting across four buckets", Box(Vector(bucket - 1, bucket - 1), 1, 1),
       Vector(bucket, bucket), true},
      {"a point on a bucket line", Box(Vector(bucket, 0), 0, 0), Vector(bucket, 0), true},
      {"a box across the world", Box(Vector(-1000, 5), 3000, 1), Vector(500, 5), true},
      {"a box beyond the grid's reach", Box(Vector(-1e30f, 5), 2e30f, 1), Vector(500, 5), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* p_obstacle = new Object;
    // A new object starts at (1, 1); at the origin its world box equals the box in the table.
    p_obstacle->setPosition(Vector(0, 0));
    p_obstacle->setBox(c.obstacle_box);
    Object* p_mover = new Object;
    // A box without extent turns the query into a single point, mover_at.
    p_mover->setBox(Box(Vector(0, 0), 0, 0));
    std::vector<Object*> expected;
    if (c.collides)
      expected.push_back(p_obstacle);
    // Checking the scan against the table as well shows that the reference itself treats touching
    // edges as the cases claim.
    EXPECT_EQ(plainScan(p_mover, c.mover_at), expected);
    EXPECT_EQ(collisions(p_mover, c.mover_at), expected);
    world.markForDelete(p_obstacle);
    world.markForDelete(p_mover);
    world.update();
  }
}

}  // namespace
