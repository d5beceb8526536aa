/*
 * Checks the heap against a multiset through 20000 random pushes and pops, comparing every popped
 * key with the smallest one expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include <orvik/path/KeyHeap.h>

namespace {

TEST(KeyHeapTest, GivesTheSmallestKeyFirstWhilePushesAndPopsInterleave) {
  std::mt19937_64 random(3);
  ov::KeyHeap heap;
  std::multiset<uint64_t> expected;
  for (int step = 0; step < 20000; step++) {
    // An empty multiset forces a push, so pop() is never called on an empty heap.
    if (expected.empty() || random() % 5 < 3) {
      uint64_t key = random() % 500;  // repeated keys too
      heap.push(key);
      expected.insert(key);
    } else {
      ASSERT_EQ(heap.pop(), *expected.begin()) << "step " << step;
      expected.erase(expected.begin());
    }
    ASSERT_EQ(heap.isEmpty(), expected.empty()) << "step " << step;
  }
}

}  // namespace
