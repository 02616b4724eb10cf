/*
 * Checks a growable list of pointers: how its limit rises, what it throws for a refused element or
 * a bad index, how detaching closes the gap, and when it deletes what it holds. Elements write
 * their id into a log owned by the fixture as they die, so the tests read deletion order from that
 * log. Expected failures pass through one helper that hands the exception back, so its count and
 * index can be compared.
 */
#include "core/ptr_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/px_bounds.h"

namespace {

// Records the order in which elements are destroyed.
struct Tracked {
  Tracked(std::vector<int>* log, int id) : log(log), id(id) {}
  virtual ~Tracked() { log->push_back(id); }
  std::vector<int>* log;
  int id;
};

class PtrListTest : public ::testing::Test {
 protected:
  Tracked* make(int id) { return new Tracked(&destroyed, id); }
  std::vector<int> destroyed;
};

// Returns a copy of the exception. If nothing is thrown, the test is marked failed but goes on,
// and -99 matches no count or index expected here.
template <class F>
PXBounds thrownBy(F f) {
  try {
    f();
  } catch (const PXBounds& e) {
    return e;
  }
  ADD_FAILURE() << "no PXBounds thrown";
  return PXBounds(-99, -99);
}

TEST_F(PtrListTest, GrowsByDeltaWhenFull) {
  PtrList<Tracked> list(4, 4);
  EXPECT_EQ(list.limit, 4);
  for (int i = 0; i < 4; ++i) list.add(make(i));
  EXPECT_EQ(list.limit, 4);
  // add returns the new count, 5, and the limit takes one step of delta: 4 + 4 = 8.
  EXPECT_EQ(list.add(make(4)), 5);
  EXPECT_EQ(list.limit, 8);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.at(i)->id, i);
}

TEST_F(PtrListTest, ZeroDeltaHoldsOnlyTheInitialLimit) {
  PtrList<Tracked> list(3, 0);
  for (int i = 0; i < 3; ++i) list.add(make(i));
  Tracked* extra = make(3);
  const PXBounds e = thrownBy([&] { list.add(extra); });
  EXPECT_STREQ(e.text, "Reference out of Bounds");
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(e.index, 0);
  EXPECT_EQ(list.getCount(), 3);
  // The refused element never entered the list, so it still belongs to the test.
  delete extra;
}

TEST_F(PtrListTest, EmptyListWithoutDeltaRefusesTheFirstElement) {
  PtrList<Tracked> list(0, 0);
  EXPECT_EQ(list.items, nullptr);
  Tracked* element = make(0);
  EXPECT_EQ(thrownBy([&] { list.add(element); }).count, 0);
  delete element;
}

TEST_F(PtrListTest, GrowReportsWhatItDid) {
  PtrList<Tracked> list(2, 2);
  EXPECT_EQ(list.grow(0), 2);
  EXPECT_EQ(list.grow(-3), 2);
  EXPECT_EQ(list.grow(5), 7);
  // A step that would pass maxLimit is refused with 0 and leaves the limit at 7.
  EXPECT_EQ(list.grow(PtrListBase::maxLimit), 0);
  EXPECT_EQ(list.limit, 7);
}

TEST_F(PtrListTest, IndexChecksFollowTheFailureTable) {
  PtrList<Tracked> list(4, 4);
  for (int i = 0; i < 3; ++i) list.add(make(i));
  EXPECT_EQ(list.at(2)->id, 2);
  PXBounds e = thrownBy([&] { list.at(-1); });
  EXPECT_EQ(e.index, -1);
  EXPECT_EQ(e.count, 3);
  e = thrownBy([&] { list.at(3); });
  EXPECT_EQ(e.index, 3);
  e = thrownBy([&] { list.detachAt(3); });
  // Unlike at, detachAt reports index 0 for both 3 and -1.
  EXPECT_EQ(e.index, 0);
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(thrownBy([&] { list.detachAt(-1); }).index, 0);
  Tracked stranger(&destroyed, 99);
  EXPECT_EQ(thrownBy([&] { list.detach(&stranger); }).count, 3);
  EXPECT_EQ(list.getCount(), 3);
}

TEST_F(PtrListTest, DetachMovesTheTailDown) {
  PtrList<Tracked> list(4, 4);
  Tracked* first = make(0);
  list.add(first);
  list.add(make(1));
  list.add(make(2));
  std::unique_ptr<Tracked> detached(list.detachAt(0));
  EXPECT_EQ(detached.get(), first);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(list.at(0)->id, 1);
  EXPECT_EQ(list.at(1)->id, 2);
  std::unique_ptr<Tracked> last(list.detach(list.at(1)));
  EXPECT_EQ(last->id, 2);
  EXPECT_EQ(list.getCount(), 1);
  EXPECT_TRUE(destroyed.empty());
}

TEST_F(PtrListTest, IndexOfFindsTheFirstSlotByIdentity) {
  PtrList<Tracked> list(4, 4, 1);  // keeps its items: one is stored twice
  // lookalike shares id 1 with a, so a search by value would give 0 instead of -1.
  Tracked a(&destroyed, 1), b(&destroyed, 2), lookalike(&destroyed, 1);
  list.add(&a);
  list.add(&b);
  list.add(&a);
  EXPECT_EQ(list.indexOf(&a), 0);
  EXPECT_EQ(list.indexOf(&b), 1);
  EXPECT_EQ(list.indexOf(&lookalike), -1);
}

TEST_F(PtrListTest, DestructionDeletesElementsInIndexOrder) {
  {
    PtrList<Tracked> list(2, 2);
    for (int id : {5, 3, 8}) list.add(make(id));
  }
  EXPECT_EQ(destroyed, (std::vector<int>{5, 3, 8}));
}

TEST_F(PtrListTest, KeptItemsSurviveTheList) {
  Tracked a(&destroyed, 1);
  {
    PtrList<Tracked> list(2, 2, 1);
    list.add(&a);
  }
  // a is still in scope, so an entry here could only come from the list.
  EXPECT_TRUE(destroyed.empty());
}

}  // namespace
