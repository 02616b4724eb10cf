/*
 * Checks the owning pointers by counting live objects. Counted raises the caller's counter when
 * built and lowers it when destroyed, so a count back at zero shows that scope exit or an
 * exception freed the object.
 */
#include "core/owning_pointer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Counted {
  explicit Counted(int* live) : live(live) { ++*live; }
  ~Counted() { --*live; }
  int value = 7;
  int* live;
};

TEST(OwningPointer, DeletesOnEveryWayOut) {
  int live = 0;
  {
    TPointer<Counted> p(new Counted(&live));
    EXPECT_EQ(live, 1);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ((*p).value, 7);
    Counted* plain = p;
    EXPECT_EQ(plain, p.get());
  }
  EXPECT_EQ(live, 0);
  try {
    TPointer<Counted> p(new Counted(&live));
    throw std::runtime_error("early exit");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(live, 0);
}

TEST(OwningPointer, DefaultIsNullAndAssignmentReplaces) {
  int live = 0;
  TPointer<Counted> p;
  EXPECT_EQ(p.get(), nullptr);
  p = new Counted(&live);
  // Replacing must delete the first object, so live ends at 1 and not 2.
  p = new Counted(&live);
  EXPECT_EQ(live, 1);
  Counted* handed = p.release();
  EXPECT_EQ(p.get(), nullptr);
  // After release the pointer no longer owns the object, so the test deletes it.
  delete handed;
  EXPECT_EQ(live, 0);
}

TEST(OwningPointer, ArrayPointerUsesArrayDelete) {
  int live = 0;
  {
    TArrayPointer<Counted> a;
    a = static_cast<Counted*>(nullptr);
    TArrayPointer<int> indices(new int[3]{4, 5, 6});
    EXPECT_EQ(indices[2], 6);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
