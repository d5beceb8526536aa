#ifndef OV_INDEXED_OBJECT_LIST_H
#define OV_INDEXED_OBJECT_LIST_H

#include <cstdint>
#include <vector>

#include <orvik/core/ObjectList.h>

namespace ov {

class Object;

/// An ordered list of object pointers, as `ObjectList`, that also knows where each object
/// stands, so that finding and removing one costs the same however long the list is. The
/// engine keeps its long-lived lists (the scene graph's, the managers' interest lists, the
/// objects marked for deletion) in it and hands out `ObjectList` copies.
///
/// Where each object stands is kept in an open-addressing table of its own, a few bytes per
/// entry in one block, so that a lookup in a world of tens of thousands of objects reads one
/// or two cache lines.
class IndexedObjectList {
 public:
  /// Appends (duplicates allowed); -1 for null or when the memory for it cannot be had.
  int insert(Object* p_o);

  /// Removes the first occurrence, keeping the order of the rest; -1 when absent.
  int remove(Object* p_o);

  /// Whether the object is in the list.
  bool contains(const Object* p_o) const;

  /// The first entry, null when empty.
  Object* first() const;

  void clear();
  int getCount() const;
  bool isEmpty() const;

  /// The entries, in order.
  ObjectList toList() const;

 private:
  /// Where an object's first occurrence is, and how many times it is in the list; a null
  /// object marks a free place of the table.
  struct Place {
    const Object* p_o = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
  };

  /// Closes the gaps that removals left, once they outnumber the entries.
  void compactIfSparse();
  void skipLeadingGaps() const;

  /// The table's place of the object, or null when it is not listed.
  Place* find(const Object* p_o);
  const Place* find(const Object* p_o) const;
  /// The object's place, made when it has none; throws std::bad_alloc when the table
  /// cannot grow.
  Place& findOrAdd(const Object* p_o);
  /// Frees a place, moving later ones of its run back so that every lookup still finds them.
  void erase(Place* p_place);
  std::size_t home(const Object* p_o) const;
  /// Makes the table `size` places large (a power of two) and files every place again.
  void rehash(std::size_t size);

  /// The entries in order, with null where one was removed.
  std::vector<Object*> slots;
  /// Places of the objects listed, by hash, at most half of them used.
  std::vector<Place> places;
  std::size_t places_used = 0;
  /// No entry stands before this slot.
  mutable std::size_t head = 0;
  std::size_t count = 0;
};

}  // namespace ov

#endif
