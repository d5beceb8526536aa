/*
 * Keeps object pointers in order in a std::vector, refusing null and reporting failure as -1.
 */
#include <orvik/core/ObjectList.h>

#include <algorithm>
#include <new>

namespace ov {

int ObjectList::insert(Object* p_o) {
  if (!p_o)
    return -1;
  // Running out of memory becomes a return value here; push_back() leaves the entries as they were
  // when it throws.
  try {
    items.push_back(p_o);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

int ObjectList::remove(Object* p_o) {
  auto found = std::find(items.begin(), items.end(), p_o);
  if (found == items.end())
    return -1;
  items.erase(found);
  return 0;
}

void ObjectList::clear() { items.clear(); }

int ObjectList::getCount() const { return static_cast<int>(items.size()); }

bool ObjectList::isEmpty() const { return items.empty(); }

ObjectList ObjectList::operator+(ObjectList other) const {
  ObjectList sum(*this);
  for (Object* p_o : other.items)
    sum.insert(p_o);
  return sum;
}

}  // namespace ov
