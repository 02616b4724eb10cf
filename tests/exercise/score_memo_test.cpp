/*
 * Checks that stored scores are found again after many insertions, after replacement and after
 * clearing.
 */
#include "exercise/score_memo.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreMemo, KeepsEveryResultThroughGrowth) {
  ScoreMemo memo;
  EXPECT_EQ(memo.find(5), nullptr);
  // The keys differ only above their low 17 bits. Values run from -7 through 0, so a stored zero
  // must differ from a missing key.
  for (uint64_t k = 0; k < 5000; ++k) memo.put(k << 17, static_cast<int>(k) - 7);
  for (uint64_t k = 0; k < 5000; ++k) {
    const int* v = memo.find(k << 17);
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(*v, static_cast<int>(k) - 7);
  }
  EXPECT_EQ(memo.find(1), nullptr);
}

TEST(ScoreMemo, PutReplacesAndClearForgets) {
  ScoreMemo memo;
  memo.put(42, 1);
  memo.put(42, 2);
  EXPECT_EQ(*memo.find(42), 2);
  memo.clear();
  EXPECT_EQ(memo.find(42), nullptr);
  memo.put(42, 3);
  EXPECT_EQ(*memo.find(42), 3);
}

}  // namespace
