/*
 * Steps through an ObjectList by index, testing it against the list's current count, so that at
 * the end next() stays put and currentObject() gives null.
 */
#include <orvik/core/ObjectListIterator.h>

#include <cstddef>

#include <orvik/core/ObjectList.h>

namespace ov {

ObjectListIterator::ObjectListIterator(const ObjectList* p_list) : p_list(p_list) {}

void ObjectListIterator::first() { index = 0; }

void ObjectListIterator::next() {
  if (!isDone())
    index++;
}

bool ObjectListIterator::isDone() const { return index >= p_list->getCount(); }

Object* ObjectListIterator::currentObject() const {
  return isDone() ? nullptr : p_list->items[static_cast<size_t>(index)];
}

}  // namespace ov
