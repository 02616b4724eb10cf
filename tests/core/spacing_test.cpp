/*
 * Checks two text normalisers, one that puts a blank after punctuation and one that removes the
 * blanks around it. Tables of input, size and expected text run through small wrappers that supply
 * a fresh buffer; the single tests below them cover working in place, the bytes past the end and
 * the return value. The size means different things: normalSpacing takes the characters of text it
 * may write, with the terminator on top, while compactSpacing takes the whole buffer, terminator
 * included.
 */
#include "core/spacing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SpacingCase {
  const char* input;
  int size;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter
// readably.
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << "<" << c.input << "> size " << c.size; }

std::string normal(const char* input, int size) {
  // One byte more than size, for the terminator. The '#' filling makes sure that the terminator
  // comes from the call and not from a zeroed buffer.
  std::vector<char> dst(size + 1, '#');
  VKStrings::normalSpacing(dst.data(), size, input);
  return dst.data();
}

std::string compact(const char* input, int size) {
  std::vector<char> dst(size, '#');
  VKStrings::compactSpacing(dst.data(), size, input);
  return dst.data();
}

class NormalSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(NormalSpacing, GivesCanonicalText) {
  const SpacingCase& c = GetParam();
  EXPECT_EQ(normal(c.input, c.size), c.expected) << "input <" << c.input << ">";
}

// A cut that falls just after a blank of the input drops that blank: "abc, def" in 5 gives "abc,",
// not "abc, ".
INSTANTIATE_TEST_SUITE_P(Cases, NormalSpacing,
                         ::testing::Values(SpacingCase{"  Hello ,world ! ", 64, "Hello, world!"},
                                           SpacingCase{"a,b", 64, "a, b"}, SpacingCase{"x?!y", 64, "x?! y"},
                                           SpacingCase{"a \\ b", 64, "a b"}, SpacingCase{"a\\ b", 64, "a\\b"},
                                           SpacingCase{"a\\.", 64, "a."}, SpacingCase{"it's ok.", 64, "it's ok."},
                                           SpacingCase{"", 64, ""}, SpacingCase{"   ", 64, ""},
                                           SpacingCase{"\t went \r\n", 64, "went"},
                                           SpacingCase{"yes ,I  do", 64, "yes, I do"}, SpacingCase{"a.(b", 64, "a.(b"},
                                           SpacingCase{"abc, def", 5, "abc,"}, SpacingCase{"it's ok.", 5, "it's"},
                                           // The blank owed after the comma fills the room: it stays, and
                                           // the character it was owed to is cut.
                                           SpacingCase{"abcd,e", 6, "abcd, "}, SpacingCase{"a.b", 3, "a. "},
                                           SpacingCase{"abcdefgh", 3, "abc"}, SpacingCase{"abc", 0, ""},
                                           SpacingCase{"\xe9t\xe9 ,", 64, "\xe9t\xe9,"}));

class CompactSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(CompactSpacing, GivesCanonicalText) {
  const SpacingCase& c = GetParam();
  EXPECT_EQ(compact(c.input, c.size), c.expected) << "input <" << c.input << ">";
}

// Text that does not fit gives an empty string, not a cut one: "abcd" needs 5 bytes. "abc " fails
// in 4 as well, although its last blank would be removed.
INSTANTIATE_TEST_SUITE_P(Cases, CompactSpacing,
                         ::testing::Values(SpacingCase{"  Hello ,  world ! ", 64, "Hello,world!"},
                                           SpacingCase{"well - known", 64, "well-known"},
                                           SpacingCase{"it 's", 64, "it's"}, SpacingCase{"a _ b", 64, "a _ b"},
                                           SpacingCase{"a\\b", 64, "a b"}, SpacingCase{"", 64, ""},
                                           SpacingCase{" \t ", 64, ""},
                                           SpacingCase{"I wish I had more time .", 128, "I wish I had more time."},
                                           SpacingCase{"abcd", 4, ""}, SpacingCase{"abc", 4, "abc"},
                                           SpacingCase{"abc ", 4, ""}, SpacingCase{"a b", 4, "a b"},
                                           SpacingCase{"ab", 1, ""}));

TEST(Spacing, InPlaceNormalSpacingMayGrowTheText) {
  // The text grows from 7 to 10 characters, so a plain forward copy would overwrite input it has
  // not read yet.
  char text[16] = "a,b,c,d";
  VKStrings::normalSpacing(text, 15, text);
  EXPECT_STREQ(text, "a, b, c, d");
}

TEST(Spacing, InPlaceNormalSpacingOfLongText) {
  std::string long_text;
  for (int i = 0; i < 100; ++i) long_text += "ab,";
  std::vector<char> buffer(long_text.begin(), long_text.end());
  // The result has 300 + 99 = 399 characters, as the last comma gets no blank. Resizing also
  // supplies the terminator that the copied range lacks.
  buffer.resize(401, '\0');
  VKStrings::normalSpacing(buffer.data(), 400, buffer.data());
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += i < 99 ? "ab, " : "ab,";
  EXPECT_EQ(std::string(buffer.data()), expected);
}

TEST(Spacing, InPlaceCompactSpacing) {
  char text[32] = "  Hello ,  world ! ";
  VKStrings::compactSpacing(text, 32, text);
  EXPECT_STREQ(text, "Hello,world!");
}

TEST(Spacing, WritesNothingBeyondTheRoom) {
  char dst[8];
  std::memset(dst, '#', sizeof dst);
  VKStrings::normalSpacing(dst, 4, "abcdefgh");
  EXPECT_STREQ(dst, "abcd");
  // Four characters and the terminator fill dst[0] to dst[4], so dst[5] is the first byte that
  // must stay.
  EXPECT_EQ(dst[5], '#');
  std::memset(dst, '#', sizeof dst);
  VKStrings::compactSpacing(dst, 4, "abc");
  EXPECT_STREQ(dst, "abc");
  // Here the terminator is the fourth byte, dst[3], so the guard is one place earlier.
  EXPECT_EQ(dst[4], '#');
}

TEST(Spacing, ReturnsTheDestination) {
  char dst[8];
  EXPECT_EQ(VKStrings::normalSpacing(dst, 7, "a"), dst);
  EXPECT_EQ(VKStrings::compactSpacing(dst, 8, "a"), dst);
}

}  // namespace
