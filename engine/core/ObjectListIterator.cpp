#include "core/ObjectListIterator.h"

#include "core/ObjectList.h"

namespace ov {

ObjectListIterator::ObjectListIterator(const ObjectList* p_list) : p_list(p_list) {}

void ObjectListIterator::first() { index = 0; }

void ObjectListIterator::next() {
  if (index < p_list->count)
    index++;
}

bool ObjectListIterator::isDone() const { return index >= p_list->count; }

Object* ObjectListIterator::currentObject() const {
  return isDone() ? nullptr : p_list->items[index];
}

}  // namespace ov
