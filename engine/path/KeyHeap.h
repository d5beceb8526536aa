#ifndef OV_KEY_HEAP_H
#define OV_KEY_HEAP_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov {

/// A binary min-heap of 64-bit keys: the smallest key comes out first.
class KeyHeap {
 public:
  /// Makes room for `count` keys.
  void reserve(size_t count);

  bool isEmpty() const;

  void push(uint64_t key);

  /// Takes out the smallest key; the heap must not be empty.
  uint64_t pop();

 private:
  std::vector<uint64_t> keys;  // every key no smaller than its parent's
};

}  // namespace ov

#endif
