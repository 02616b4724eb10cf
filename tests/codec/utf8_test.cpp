#include "codec/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace codec {
namespace {

// The characters of a text, kNotUtf8 standing for each mistake.
std::u32string charactersOf(std::string_view bytes) {
  std::u32string out;
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Char c = decodeUtf8(bytes, at);
    out += c.scalar;
    at += c.length;
  }
  return out;
}

TEST(Utf8, CharactersOfEveryLengthAreRead) {
  const struct {
    std::string_view bytes;
    char32_t scalar;
    std::size_t length;
  } cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9", U'é', 2},
      {"\xC5\x82", U'ł', 2},
      {"\xE2\x82\xAC", U'€', 3},
      {"\xEF\xBF\xBD", 0xFFFD, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
  };
  for (const auto& c : cases) {
    const Utf8Char got = decodeUtf8(c.bytes, 0);
    EXPECT_EQ(got.scalar, c.scalar) << c.bytes;
    EXPECT_EQ(got.length, c.length) << c.bytes;
    EXPECT_EQ(utf8Of(c.scalar), c.bytes);
  }
}

// Each mistake is one kNotUtf8, and what follows it is read as it is.
TEST(Utf8, EachMistakeCountsOnceAndTheRestIsKept) {
  const char32_t bad = kNotUtf8;
  const struct {
    std::string_view bytes;
    std::u32string characters;
  } cases[] = {
      {"a\xFF"
       "bcd",
       {U'a', bad, U'b', U'c', U'd'}},
      {"\xC3", {bad}},  // cut short at the end
      {"\xE2\x82"
       "a",
       {bad, U'a'}},                               // cut short before a letter
      {"\xE2\x82\xC3\xA9", {bad, U'é'}},           // cut short before a character
      {"\xC0\xAF", {bad, bad}},                    // overlong '/'
      {"\xE0\x80\x80", {bad, bad, bad}},           // overlong NUL
      {"\xED\xA0\x80", {bad, bad, bad}},           // a surrogate
      {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // beyond U+10FFFF
      {"\x80"
       "x",
       {bad, U'x'}},  // a stray continuation byte
      {"\xF0\x9F\x98"
       "!",
       {bad, U'!'}},
  };
  for (const auto& c : cases) EXPECT_EQ(charactersOf(c.bytes), c.characters) << c.bytes;
}

TEST(Utf8, ATextIsUtf8WhenEveryByteBelongsToACharacter) {
  EXPECT_TRUE(isUtf8(""));
  EXPECT_TRUE(isUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA.BK"));  // Łódź.BK
  EXPECT_FALSE(isUtf8("Jos\xE9"));                         // Latin-1
  EXPECT_FALSE(isUtf8(std::string_view("a\0b", 3)));
}

TEST(Utf8, EveryLengthBoundaryIsWrittenAndReadBack) {
  for (char32_t c : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    const std::string bytes = utf8Of(c);
    const Utf8Char back = decodeUtf8(bytes, 0);
    EXPECT_EQ(back.scalar, c) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(back.length, bytes.size());
  }
}

}  // namespace
}  // namespace codec
