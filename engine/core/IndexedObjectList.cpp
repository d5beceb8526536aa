#include <orvik/core/IndexedObjectList.h>

#include <algorithm>
#include <new>

namespace ov {

namespace {

/// Gaps are closed only once there are this many, so that a short list is not compacted at
/// every other removal.
const std::size_t MIN_GAPS = 64;

/// The smallest table; a table is shrunk when at most an eighth of it is used.
const std::size_t MIN_PLACES = 16;

}  // namespace

int IndexedObjectList::insert(Object* p_o) {
  if (!p_o)
    return -1;
  try {
    slots.push_back(p_o);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  try {
    Place& place = findOrAdd(p_o);
    if (place.count++ == 0)
      place.first = static_cast<uint32_t>(slots.size() - 1);
  } catch (const std::bad_alloc&) {
    slots.pop_back();
    return -1;
  }
  count++;
  return 0;
}

int IndexedObjectList::remove(Object* p_o) {
  Place* p_place = find(p_o);
  if (!p_place)
    return -1;
  slots[p_place->first] = nullptr;
  if (--p_place->count == 0) {
    erase(p_place);
  } else {
    std::size_t next = p_place->first + 1;
    while (slots[next] != p_o)
      next++;
    p_place->first = static_cast<uint32_t>(next);
  }
  count--;
  compactIfSparse();
  return 0;
}

bool IndexedObjectList::contains(const Object* p_o) const { return find(p_o) != nullptr; }

Object* IndexedObjectList::first() const {
  skipLeadingGaps();
  return head < slots.size() ? slots[head] : nullptr;
}

void IndexedObjectList::clear() {
  slots.clear();
  places.clear();
  places_used = 0;
  head = 0;
  count = 0;
}

int IndexedObjectList::getCount() const { return static_cast<int>(count); }

bool IndexedObjectList::isEmpty() const { return count == 0; }

ObjectList IndexedObjectList::toList() const {
  ObjectList list;
  try {
    list.items.reserve(count);
  } catch (const std::bad_alloc&) {
    return list;
  }
  for (std::size_t i = head; i < slots.size(); i++)
    if (slots[i])
      list.items.push_back(slots[i]);
  return list;
}

void IndexedObjectList::skipLeadingGaps() const {
  while (head < slots.size() && !slots[head])
    head++;
}

void IndexedObjectList::compactIfSparse() {
  std::size_t gaps = slots.size() - count;
  if (gaps < MIN_GAPS || gaps <= count)
    return;
  // Where each entry moves to, so that the places are renumbered in one pass over the table
  // instead of one lookup per entry.
  std::vector<uint32_t> moved_to;
  try {
    moved_to.resize(slots.size());
  } catch (const std::bad_alloc&) {
    return;  // the list stays sparse until the next removal
  }
  std::size_t kept = 0;
  for (std::size_t i = head; i < slots.size(); i++) {
    if (!slots[i])
      continue;
    moved_to[i] = static_cast<uint32_t>(kept);
    slots[kept++] = slots[i];
  }
  for (Place& place : places)
    if (place.p_o)
      place.first = moved_to[place.first];
  slots.resize(kept);
  head = 0;
}

std::size_t IndexedObjectList::home(const Object* p_o) const {
  // Pages are scattered over the table, and the objects of one page kept side by side in it,
  // so that objects made or deleted one after another mostly meet the same cache lines.
  auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p_o));
  uint64_t page = (address >> 12) * 0x9E3779B97F4A7C15ull >> 32;
  return static_cast<std::size_t>(page * 16 + ((address >> 8) & 15)) & (places.size() - 1);
}

const IndexedObjectList::Place* IndexedObjectList::find(const Object* p_o) const {
  if (places.empty())
    return nullptr;
  std::size_t mask = places.size() - 1;
  for (std::size_t i = home(p_o);; i = (i + 1) & mask) {
    if (places[i].p_o == p_o)
      return &places[i];
    if (!places[i].p_o)
      return nullptr;
  }
}

IndexedObjectList::Place* IndexedObjectList::find(const Object* p_o) {
  return const_cast<Place*>(static_cast<const IndexedObjectList*>(this)->find(p_o));
}

IndexedObjectList::Place& IndexedObjectList::findOrAdd(const Object* p_o) {
  if (Place* p_place = find(p_o))
    return *p_place;
  if (2 * (places_used + 1) > places.size())
    rehash(std::max(MIN_PLACES, 2 * places.size()));
  std::size_t mask = places.size() - 1;
  std::size_t i = home(p_o);
  while (places[i].p_o)
    i = (i + 1) & mask;
  places[i].p_o = p_o;
  places_used++;
  return places[i];
}

void IndexedObjectList::erase(Place* p_place) {
  std::size_t mask = places.size() - 1;
  std::size_t hole = static_cast<std::size_t>(p_place - places.data());
  for (std::size_t i = (hole + 1) & mask; places[i].p_o; i = (i + 1) & mask) {
    std::size_t wanted = home(places[i].p_o);
    // A place may move back into the hole when the hole lies on its way from its home.
    if (((i - wanted) & mask) >= ((i - hole) & mask)) {
      places[hole] = places[i];
      hole = i;
    }
  }
  places[hole] = Place();
  places_used--;
  if (places.size() > MIN_PLACES && 8 * places_used <= places.size()) {
    try {
      rehash(places.size() / 2);
    } catch (const std::bad_alloc&) {
      // The table stays as large as it was.
    }
  }
}

void IndexedObjectList::rehash(std::size_t size) {
  std::vector<Place> old(size);
  old.swap(places);
  places_used = 0;
  std::size_t mask = places.size() - 1;
  for (const Place& place : old) {
    if (!place.p_o)
      continue;
    std::size_t i = home(place.p_o);
    while (places[i].p_o)
      i = (i + 1) & mask;
    places[i] = place;
    places_used++;
  }
}

}  // namespace ov
