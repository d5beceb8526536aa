#include <orvik/path/KeyHeap.h>

namespace ov {

namespace {

size_t parentOf(size_t place) { return (place - 1) / 2; }

}  // namespace

void KeyHeap::reserve(size_t count) { keys.reserve(count); }

bool KeyHeap::isEmpty() const { return keys.empty(); }

void KeyHeap::push(uint64_t key) {
  size_t hole = keys.size();
  keys.push_back(key);
  for (; hole > 0 && key < keys[parentOf(hole)]; hole = parentOf(hole))
    keys[hole] = keys[parentOf(hole)];
  keys[hole] = key;
}

// The hole left by the smallest key goes down along the smaller children to the bottom, and
// the last key comes up from there: this takes fewer comparisons whose outcome cannot be
// foreseen than stopping the hole where the last key fits.
uint64_t KeyHeap::pop() {
  uint64_t smallest = keys.front();
  uint64_t last = keys.back();
  keys.pop_back();
  if (keys.empty())
    return smallest;
  size_t hole = 0;
  for (size_t child = 1; child < keys.size(); child = 2 * hole + 1) {
    child += static_cast<size_t>(child + 1 < keys.size() && keys[child + 1] < keys[child]);
    keys[hole] = keys[child];
    hole = child;
  }
  for (; hole > 0 && last < keys[parentOf(hole)]; hole = parentOf(hole))
    keys[hole] = keys[parentOf(hole)];
  keys[hole] = last;
  return smallest;
}

}  // namespace ov
