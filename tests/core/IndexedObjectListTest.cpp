/*
 * Applies the same random insertions and removals to an indexed list and to a plain list, and
 * compares return values, order, count, first object and membership after each step. The plain
 * list is the reference, read out through its iterator. A second test pins down the results for
 * null, empty and cleared lists. The fixture owns the objects; the lists hold bare pointers to
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <orvik/core/IndexedObjectList.h>
#include <orvik/core/ObjectList.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Object.h>

namespace {

using Entries = std::vector<ov::Object*>;

Entries entries(const ov::ObjectList& list) {
  Entries result;
  ov::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    result.push_back(li.currentObject());
  return result;
}

// The world is not started here, so the objects belong to the test.
class IndexedObjectListTest : public ::testing::Test {
 protected:
  IndexedObjectListTest() {
    for (int i = 0; i < 40; i++)
      owned.push_back(std::make_unique<ov::Object>());
  }

  ov::Object* object(int i) const { return owned[static_cast<size_t>(i)].get(); }

  std::vector<std::unique_ptr<ov::Object>> owned;
};

TEST_F(IndexedObjectListTest, AnswersAsThePlainListDoesThroughRandomInsertionsAndRemovals) {
  // Long runs of removals make gaps enough to be closed, duplicates and absent objects
  // included; every answer and the order are held against the plain list.
  for (unsigned seed = 1; seed <= 20; seed++) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(owned.size()) - 1);
    ov::ObjectList plain;
    ov::IndexedObjectList indexed;
    for (int step = 0; step < 3000; step++) {
      ov::Object* p_o = object(pick(random));
      // Blocks of 400 steps alternate: steps 0 to 399 remove one time in three, so the list grows,
      // and steps 400 to 799 remove seven times in eight, so it drains. Removing from an empty
      // list happens too and must fail alike in both.
      bool removing = (step / 400) % 2 == 1 ? random() % 8 != 0 : random() % 3 == 0;
      if (removing)
        ASSERT_EQ(indexed.remove(p_o), plain.remove(p_o)) << "seed " << seed << ", step " << step;
      else
        ASSERT_EQ(indexed.insert(p_o), plain.insert(p_o));
      Entries expected = entries(plain);
      ASSERT_EQ(entries(indexed.toList()), expected) << "seed " << seed << ", step " << step;
      ASSERT_EQ(indexed.getCount(), plain.getCount());
      ASSERT_EQ(indexed.first(), expected.empty() ? nullptr : expected.front());
      // p_o is the object just inserted or removed, so after a removal the answer is still true
      // while a duplicate of it remains.
      ASSERT_EQ(indexed.contains(p_o), std::find(expected.begin(), expected.end(), p_o) != expected.end());
    }
  }
}

TEST_F(IndexedObjectListTest, RefusesNullAndEmptiesOnClear) {
  ov::IndexedObjectList list;
  EXPECT_EQ(list.insert(nullptr), -1);
  EXPECT_EQ(list.remove(object(0)), -1);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(list.first(), nullptr);

  ASSERT_EQ(list.insert(object(0)), 0);
  ASSERT_EQ(list.insert(object(1)), 0);
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  EXPECT_FALSE(list.contains(object(0)));
  EXPECT_EQ(list.first(), nullptr);
  // object(1) was in the list before the clear, so a leftover index entry or slot would show up in
  // the order checked next.
  ASSERT_EQ(list.insert(object(1)), 0);
  EXPECT_EQ(entries(list.toList()), Entries{object(1)});
}

}  // namespace
