/*
 * Checks a set of texts kept back to back in one buffer, each ended by a zero byte and found
 * through an array of offsets. add copies a text to the end, while adopt takes over a heap block
 * and replaces the whole set. The tests follow both ways in and check what happens at the limits
 * of count and size.
 */
#include "core/string_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Allocated with new[] because adopt takes ownership. The block has no extra terminator, so the
// set must go by the size it is given.
char* blockOf(const std::string& bytes) {
  char* block = new char[bytes.size()];
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

TEST(StringSet, AddKeepsMembersBackToBackInAnExactBuffer) {
  VKStrings::StringSet set;
  set.add("go");
  set.add("went");
  set.add("");
  ASSERT_EQ(set.getCount(), 3);
  EXPECT_STREQ(set.at(0), "go");
  EXPECT_STREQ(set.at(1), "went");
  EXPECT_STREQ(set.at(2), "");
  EXPECT_EQ(set.lengthAt(0), 2);
  EXPECT_EQ(set.lengthAt(1), 4);
  EXPECT_EQ(set.lengthAt(2), 0);
  // Terminators count: 3 + 5 + 1 = 9 bytes.
  EXPECT_EQ(set.size, 9);
  EXPECT_EQ(std::string(set.buffer, set.size), std::string("go\0went\0\0", 9));
}

TEST(StringSet, OffsetsGrowInStepsOfThree) {
  VKStrings::StringSet set;
  const std::vector<std::pair<int, int>> countThenCapacity = {{1, 3}, {3, 3}, {4, 6}, {7, 9}};
  int added = 0;
  // added carries on from row to row, so one set grows from 1 to 7 members.
  for (auto [count, capacity] : countThenCapacity) {
    while (added < count) set.add(std::to_string(added++).c_str());
    EXPECT_EQ(set.capacity, capacity) << "after " << count << " members";
  }
}

TEST(StringSet, OutOfRangeGivesNullAndZero) {
  VKStrings::StringSet set;
  EXPECT_EQ(set.at(0), nullptr);
  set.add("a");
  EXPECT_EQ(set.at(-1), nullptr);
  EXPECT_EQ(set.at(1), nullptr);
  EXPECT_EQ(set.lengthAt(-1), 0);
  EXPECT_EQ(set.lengthAt(1), 0);
}

TEST(StringSet, AdoptIndexesTerminatedTexts) {
  VKStrings::StringSet set;
  set.adopt(blockOf(std::string("go\0went\0", 8)), 8);
  ASSERT_EQ(set.getCount(), 2);
  EXPECT_STREQ(set.at(1), "went");
  EXPECT_EQ(set.lengthAt(0), 2);
  EXPECT_EQ(set.lengthAt(1), 4);
}

TEST(StringSet, AdoptDropsAnUnterminatedTail) {
  VKStrings::StringSet set;
  // No zero byte follows "cd", so it forms no member.
  set.adopt(blockOf(std::string("ab\0cd", 5)), 5);
  ASSERT_EQ(set.getCount(), 1);
  EXPECT_STREQ(set.at(0), "ab");
  EXPECT_EQ(set.lengthAt(0), 2);
  // A member added behind the tail is found whole, and the tail stays
  // outside every member.
  set.add("ef");
  EXPECT_EQ(set.lengthAt(0), 2);
  EXPECT_STREQ(set.at(1), "ef");
}

TEST(StringSet, AdoptIndexesAtMostFiftyMembers) {
  std::string bytes;
  for (int i = 0; i < 60; ++i) bytes += std::to_string(i) + '\0';
  VKStrings::StringSet set;
  set.adopt(blockOf(bytes), static_cast<uint16_t>(bytes.size()));
  EXPECT_EQ(set.getCount(), 50);
  EXPECT_STREQ(set.at(49), "49");
  EXPECT_EQ(set.lengthAt(49), 2);
  EXPECT_EQ(set.at(50), nullptr);
  // adopt makes room up to the next multiple of three above the count: 51 for 50 members.
  EXPECT_EQ(set.capacity, 51);
}

TEST(StringSet, AdoptedSetOfThreeGrowsOffsetsAtTheSeventhMember) {
  VKStrings::StringSet set;
  set.adopt(blockOf(std::string("a\0b\0c\0", 6)), 6);
  // Three adopted members give 6, where three added ones give 3, so the next growth comes only
  // with the seventh.
  EXPECT_EQ(set.capacity, 6);
  for (const char* s : {"d", "e", "f"}) set.add(s);
  EXPECT_EQ(set.capacity, 6);
  set.add("g");
  EXPECT_EQ(set.capacity, 9);
  EXPECT_EQ(set.getCount(), 7);
  EXPECT_STREQ(set.at(6), "g");
}

TEST(StringSet, AdoptReplacesTheWholeSet) {
  VKStrings::StringSet set;
  set.add("old");
  set.add("older");
  set.adopt(blockOf(std::string("new\0", 4)), 4);
  ASSERT_EQ(set.getCount(), 1);
  EXPECT_STREQ(set.at(0), "new");
  // Adopting null with size 0 empties the set.
  set.adopt(nullptr, 0);
  EXPECT_EQ(set.getCount(), 0);
  EXPECT_EQ(set.at(0), nullptr);
}

TEST(StringSet, AddRefusesToPassSixteenBitSizes) {
  VKStrings::StringSet set;
  const std::string big(40000, 'x');
  EXPECT_EQ(set.add(big.c_str()), 1);
  // Two such members would need 80002 bytes, more than the 65535 a sixteen-bit size can hold; add
  // returns 0 and leaves the set as it was.
  EXPECT_EQ(set.add(big.c_str()), 0);
  EXPECT_EQ(set.getCount(), 1);
  EXPECT_EQ(set.size, 40001);
}

}  // namespace
