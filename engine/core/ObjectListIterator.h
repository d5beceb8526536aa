#ifndef OV_OBJECT_LIST_ITERATOR_H
#define OV_OBJECT_LIST_ITERATOR_H

namespace ov {

class Object;
class ObjectList;

/// Walks an object list by index: first(), then while !isDone(): currentObject(), next().
/// The list is not copied and must outlive the iterator.
class ObjectListIterator {
 public:
  /// Starts at the first entry of `p_list`.
  explicit ObjectListIterator(const ObjectList* p_list);

  /// Back to the first entry.
  void first();

  /// On to the next entry.
  void next();

  /// Past the last entry.
  bool isDone() const;

  /// The entry at the index, or null past the end.
  Object* currentObject() const;

 private:
  int index = 0;
  const ObjectList* p_list;
};

}  // namespace ov

#endif
