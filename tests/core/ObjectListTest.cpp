/*
 * Pins down the plain object list: insertion order, duplicates, removal, copying, joining and
 * clearing, along with the iterator that walks it. The contents are read out through that iterator
 * and compared as vectors, so a fault in either class shows up here. The list stores pointers and
 * the fixture deletes the objects itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include <orvik/core/ObjectList.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Object.h>

namespace {

std::vector<ov::Object*> entries(const ov::ObjectList& list) {
  std::vector<ov::Object*> result;
  ov::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    result.push_back(li.currentObject());
  return result;
}

// The world is not started here, so the objects belong to no one but the test.
class ObjectListTest : public ::testing::Test {
 protected:
  ~ObjectListTest() override {
    delete a;
    delete b;
    delete c;
  }

  ov::Object* a = new ov::Object;
  ov::Object* b = new ov::Object;
  ov::Object* c = new ov::Object;
};

TEST_F(ObjectListTest, GrowsKeepingOrderAndAllowsDuplicates) {
  ov::ObjectList list;
  for (ov::Object* p_o : {a, b, c, a, b})
    ASSERT_EQ(list.insert(p_o), 0);
  EXPECT_EQ(entries(list), (std::vector<ov::Object*>{a, b, c, a, b}));
  EXPECT_EQ(list.getCount(), 5);
}

TEST_F(ObjectListTest, NullIsRefused) {
  ov::ObjectList list;
  list.insert(a);
  EXPECT_EQ(list.insert(nullptr), -1);
  EXPECT_EQ(entries(list), std::vector<ov::Object*>{a});
}

TEST_F(ObjectListTest, RemoveTakesFirstOccurrenceOnly) {
  ov::ObjectList list;
  for (ov::Object* p_o : {a, b, a, c})
    list.insert(p_o);
  // From a, b, a, c the first call leaves b, a, c and the second b, c. The third finds no a,
  // returns -1 and changes nothing.
  EXPECT_EQ(list.remove(a), 0);
  EXPECT_EQ(entries(list), (std::vector<ov::Object*>{b, a, c}));
  EXPECT_EQ(list.remove(a), 0);
  EXPECT_EQ(list.remove(a), -1);
  EXPECT_EQ(entries(list), (std::vector<ov::Object*>{b, c}));
}

TEST_F(ObjectListTest, CopiesAreIndependent) {
  ov::ObjectList list;
  list.insert(a);
  list.insert(b);
  ov::ObjectList copy = list;
  // Both changes come after the copy was made, so storage shared between the two lists would show
  // them in the copy.
  list.remove(a);
  list.insert(c);
  EXPECT_EQ(entries(copy), (std::vector<ov::Object*>{a, b}));
  // Self-assignment must not release or empty the storage it is about to read from.
  copy = copy;
  EXPECT_EQ(entries(copy), (std::vector<ov::Object*>{a, b}));
  copy = list;
  EXPECT_EQ(entries(copy), (std::vector<ov::Object*>{b, c}));
}

TEST_F(ObjectListTest, SumAppendsTheRightList) {
  ov::ObjectList left;
  left.insert(a);
  ov::ObjectList right;
  right.insert(b);
  right.insert(c);
  ov::ObjectList sum = left + right;
  EXPECT_EQ(entries(sum), (std::vector<ov::Object*>{a, b, c}));
  // The operands stay as they were; the sum is a list of its own.
  EXPECT_EQ(entries(left), std::vector<ov::Object*>{a});
}

TEST_F(ObjectListTest, ClearKeepsTheListUsable) {
  ov::ObjectList list;
  list.insert(a);
  list.insert(b);
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  list.insert(c);
  EXPECT_EQ(entries(list), std::vector<ov::Object*>{c});
}

TEST(ObjectListIteratorTest, EmptyListIsDoneAtOnce) {
  ov::ObjectList list;
  ov::ObjectListIterator li(&list);
  li.first();
  EXPECT_TRUE(li.isDone());
  // Past the end the iterator answers null instead of reading outside the list, and a further next
  // does no harm.
  EXPECT_EQ(li.currentObject(), nullptr);
  li.next();
  EXPECT_TRUE(li.isDone());
}

TEST_F(ObjectListTest, IteratorStopsAtTheEnd) {
  ov::ObjectList list;
  list.insert(a);
  ov::ObjectListIterator li(&list);
  li.first();
  li.next();
  li.next();
  EXPECT_TRUE(li.isDone());
  // After two calls of next on a single entry the index must still be 1. The new object then sits
  // exactly there and becomes current; an index of 2 would skip it.
  list.insert(b);
  EXPECT_FALSE(li.isDone()) << "the index must not run past the count";
  EXPECT_EQ(li.currentObject(), b);
}

}  // namespace
