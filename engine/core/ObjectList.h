#ifndef OV_OBJECT_LIST_H
#define OV_OBJECT_LIST_H

#include <vector>

namespace ov {

class Object;
class ObjectListIterator;
class IndexedObjectList;

/// A growable, ordered list of object pointers that it does not own. Lists are passed by
/// value, so a caller can walk a copy while the world changes underneath it; a copy copies
/// the entries, not the objects, and a list handed back from a function is moved, not copied.
class ObjectList {
 public:
  /// Appends (duplicates allowed); -1 for null or when the memory for it cannot be had.
  int insert(Object* p_o);

  /// Removes the first occurrence, keeping the order of the rest; -1 when absent.
  int remove(Object* p_o);

  /// Removes every entry; the capacity stays.
  void clear();

  /// The number of entries.
  ///@{
  int getCount() const;
  bool isEmpty() const;
  ///@}

  /// A copy of this list followed by every non-null entry of the other.
  ObjectList operator+(ObjectList other) const;

 private:
  friend class ObjectListIterator;
  friend class IndexedObjectList;

  std::vector<Object*> items;
};

}  // namespace ov

#endif
