/*
 * Checks the window numbers 1 to 9, which are kept as bits of one mask.
 */
#include "app/window_numbers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(WindowNumbersTest, AllocatesTheLowestFreeNumberUpToNineThenZero) {
  TWindowNumbers numbers;
  for (short n = 1; n <= 9; ++n) EXPECT_EQ(numbers.allocate(), n);
  // Number n is bit n - 1, so nine numbers fill 0x1FF. Releasing 4 clears bit 3, 0x008, and leaves
  // 0x1F7.
  EXPECT_EQ(numbers.usedMask, 0x1FF);
  EXPECT_EQ(numbers.allocate(), 0);
  numbers.release(4);
  EXPECT_EQ(numbers.usedMask, 0x1F7);
  EXPECT_EQ(numbers.allocate(), 4);
}

TEST(WindowNumbersTest, ReleasingNoNumberChangesNothing) {
  TWindowNumbers numbers;
  numbers.allocate();
  for (short n : {0, -1, 10, 16}) numbers.release(n);
  EXPECT_EQ(numbers.usedMask, 0x1);
}

TEST(WindowNumbersTest, StreamsItsMaskAsOneWord) {
  TWindowNumbers numbers;
  // Bits 0, 2 and 8, so numbers 1, 3 and 9 are in use and both bytes of the word differ.
  numbers.usedMask = 0x0105;
  std::stringstream buffer;
  {
    opstream os(buffer.rdbuf());
    os << numbers;
  }
  const std::string bytes = buffer.str();
  ASSERT_GE(bytes.size(), 2u);
  // '[', the name, the word 0x0105 little-endian, ']'.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\x05\x01]", 3));
  ipstream is(buffer.rdbuf());
  TWindowNumbers copy;
  is >> copy;
  EXPECT_EQ(copy.usedMask, 0x0105);
}

}  // namespace
