#ifndef OV_OBJECT_LIST_H
#define OV_OBJECT_LIST_H

namespace ov {

class Object;
class ObjectListIterator;

/// A growable, ordered list of object pointers that it does not own. Lists are passed by
/// value, so a caller can walk a copy while the world changes underneath it.
class ObjectList {
 public:
  ObjectList();

  /// Copies of the entries, not of the objects.
  ///@{
  ObjectList(const ObjectList& other);
  ObjectList& operator=(const ObjectList& other);
  ///@}
  ~ObjectList();

  /// Appends (duplicates allowed), doubling the capacity when full; -1 for null or when it
  /// cannot grow.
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

  bool grow();

  int count = 0;
  int max_count = 0;
  Object** items = nullptr;
};

}  // namespace ov

#endif
