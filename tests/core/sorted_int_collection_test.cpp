/*
 * Checks a collection of number texts ordered by value and not by characters, so that "9" comes
 * before "10". insert is given heap copies from newCopy, and textsOf reads the stored texts back
 * in index order.
 */
#include "core/sorted_int_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/vk_string.h"

namespace {

std::vector<std::string> textsOf(TSortedIntCollection& c) {
  std::vector<std::string> texts;
  for (ccIndex i = 0; i < c.getCount(); ++i) texts.emplace_back(static_cast<char*>(c.at(i)));
  return texts;
}

TEST(SortedIntCollection, NumericOrder) {
  TSortedIntCollection c(5, 5);
  for (const char* s : {"10", "9", "100", "42"}) c.insert(VKStrings::newCopy(s));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"9", "10", "42", "100"}));
  // insert returns the position taken: 50 goes behind 9, 10 and 42.
  EXPECT_EQ(c.insert(VKStrings::newCopy("50")), 3);
}

TEST(SortedIntCollection, NegativeBecomesDashAndZeroIsDropped) {
  TSortedIntCollection c(5, 5);
  // The result is 0 for a stored and for a dropped text alike, so only the contents tell them
  // apart.
  EXPECT_EQ(c.insert(VKStrings::newCopy("-5")), 0);
  EXPECT_EQ(c.insert(VKStrings::newCopy("0")), 0);
  EXPECT_EQ(c.insert(VKStrings::newCopy("abc")), 0);
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"-"}));
}

TEST(SortedIntCollection, InsertNumber) {
  TSortedIntCollection c(5, 5);
  c.insertNumber(12);
  c.insertNumber(0);
  c.insertNumber(3);
  // insertNumber(0) is stored as "-1" and sorts first, while inserting the text "0" stores
  // nothing.
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"-1", "3", "12"}));
}

TEST(SortedIntCollection, ValuesAreSixteenBit) {
  EXPECT_EQ(TSortedIntCollection::valueOf(" 42x"), 42);
  EXPECT_EQ(TSortedIntCollection::valueOf("-17"), -17);
  // 65537 is 65536 + 1, so sixteen bits keep only the 1.
  EXPECT_EQ(TSortedIntCollection::valueOf("65537"), 1);
  EXPECT_EQ(TSortedIntCollection::valueOf(nullptr), 0);
}

TEST(SortedIntCollection, IsRegistered) {
  const TStreamableClass* cls = pstreamRegistry::lookup("TSrtdIntCol");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TStreamable> built(cls->build());
  EXPECT_STREQ(built->streamableName(), "TSrtdIntCol");
}

}  // namespace
