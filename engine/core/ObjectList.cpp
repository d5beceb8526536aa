#include "core/ObjectList.h"

#include <cstdlib>
#include <cstring>

namespace ov {

namespace {
Object** allocateItems(int capacity) {
  return static_cast<Object**>(std::malloc(sizeof(Object*) * capacity));
}
}  // namespace

ObjectList::ObjectList() : items(allocateItems(1)) { max_count = items ? 1 : 0; }

ObjectList::ObjectList(const ObjectList& other) {
  if (other.max_count == 0)
    return;
  items = allocateItems(other.max_count);
  if (!items)
    return;
  max_count = other.max_count;
  count = other.count;
  std::memcpy(items, other.items, sizeof(Object*) * count);
}

ObjectList& ObjectList::operator=(const ObjectList& other) {
  if (this == &other)
    return *this;
  ObjectList copy(other);
  std::free(items);
  items = copy.items;
  count = copy.count;
  max_count = copy.max_count;
  copy.items = nullptr;
  return *this;
}

ObjectList::~ObjectList() { std::free(items); }

bool ObjectList::grow() {
  if (max_count == 0)
    return false;
  auto* bigger = static_cast<Object**>(std::realloc(items, sizeof(Object*) * max_count * 2));
  if (!bigger)
    return false;
  items = bigger;
  max_count *= 2;
  return true;
}

int ObjectList::insert(Object* p_o) {
  if (!p_o)
    return -1;
  if (count == max_count && !grow())
    return -1;
  items[count++] = p_o;
  return 0;
}

int ObjectList::remove(Object* p_o) {
  for (int i = 0; i < count; i++) {
    if (items[i] == p_o) {
      std::memmove(items + i, items + i + 1, sizeof(Object*) * (count - i - 1));
      count--;
      return 0;
    }
  }
  return -1;
}

void ObjectList::clear() { count = 0; }

int ObjectList::getCount() const { return count; }

bool ObjectList::isEmpty() const { return count == 0; }

ObjectList ObjectList::operator+(ObjectList other) const {
  ObjectList sum(*this);
  for (int i = 0; i < other.count; i++)
    sum.insert(other.items[i]);
  return sum;
}

}  // namespace ov
