/*
 * Checks that random numbers stay within 0 to 32767, repeat for a repeated seed, can come from a
 * replaced source, and scale to an index. Source and seed are shared state, so a test that swaps
 * the source must put it back.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, NumbersStayInTheIndexFormulaRange) {
  seedRandomNumbers(7);
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int16_t r = randomNumber();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
    sawHigh = sawHigh || r >= 16384;
  }
  EXPECT_TRUE(sawHigh);
}

TEST(Random, SameSeedSameNumbers) {
  seedRandomNumbers(99);
  std::vector<int16_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(randomNumber());
  seedRandomNumbers(99);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(randomNumber(), first[i]);
}

TEST(Random, SourceCanBeReplacedAndRestored) {
  RandomSource previous = setRandomSource([] { return int16_t(123); });
  EXPECT_EQ(randomNumber(), 123);
  setRandomSource(previous);
  seedRandomNumbers(5);
  const int16_t a = randomNumber();
  seedRandomNumbers(5);
  EXPECT_EQ(randomNumber(), a);
}

TEST(Random, IndexBelow) {
  EXPECT_EQ(randomIndexBelow(4, 0), 0);
  EXPECT_EQ(randomIndexBelow(4, 32767), 3);
  // 8192 is a quarter of 32768, hence index 1 of 4; a remainder would give 0.
  EXPECT_EQ(randomIndexBelow(4, 8192), 1);
  EXPECT_EQ(randomIndexBelow(1, 32767), 0);
}

}  // namespace
