/*
 * Checks the owned text class and newCopy: copies share no storage and lengths stay within sixteen
 * bits. A text built from nothing or from null is absent, whereas assigning null leaves a present
 * but empty one; both read as "".
 */
#include "core/vk_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VKString, AbsentTextReadsAsEmpty) {
  VKStrings::String none;
  VKStrings::String fromNull(nullptr);
  for (const auto* s : {&none, &fromNull}) {
    EXPECT_TRUE(s->isNull());
    EXPECT_STREQ(s->cstr(), "");
    EXPECT_EQ(s->length(), 0);
  }
}

TEST(VKString, HoldsACopy) {
  char source[] = "went";
  VKStrings::String s(source);
  source[0] = 'x';
  EXPECT_STREQ(s.cstr(), "went");
  EXPECT_EQ(s.length(), 4);
  EXPECT_NE(s.str, source);
}

TEST(VKString, AssignReplacesAndNullGivesAHeldEmptyText) {
  VKStrings::String s("first");
  s.assign("second text");
  EXPECT_STREQ(s.cstr(), "second text");
  EXPECT_EQ(s.length(), 11);
  s.assign(nullptr);
  EXPECT_FALSE(s.isNull());
  EXPECT_STREQ(s.cstr(), "");
  EXPECT_EQ(s.length(), 0);
}

TEST(VKString, AssignCutsTextsBeyondSixteenBitLengths) {
  const std::string huge(70000, 'a');
  VKStrings::String s;
  s.assign(huge.c_str());
  // The text itself is cut to 65535 characters; a wrapped length would be 70000 - 65536 = 4464.
  EXPECT_EQ(s.length(), 0xFFFF);
  EXPECT_EQ(std::string(s.cstr()).size(), 0xFFFFu);
}

TEST(VKString, CopiesAreIndependent) {
  VKStrings::String a("go");
  VKStrings::String b(a);
  VKStrings::String c;
  c = a;
  a.assign("gone");
  EXPECT_STREQ(b.cstr(), "go");
  EXPECT_STREQ(c.cstr(), "go");
  VKStrings::String& same = c;
  // Assigns c to itself; freeing the old text before copying it would lose the content.
  c = same;
  EXPECT_STREQ(c.cstr(), "go");
}

TEST(VKString, NewCopyOfNullIsEmpty) {
  char* copy = VKStrings::newCopy(nullptr);
  EXPECT_STREQ(copy, "");
  // The copy belongs to the caller and needs the array form of delete.
  delete[] copy;
  copy = VKStrings::newCopy("abc");
  EXPECT_STREQ(copy, "abc");
  delete[] copy;
}

}  // namespace
