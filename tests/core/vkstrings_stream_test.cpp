/*
 * Checks the stream forms of single texts and of text sets. Both start with a word, the text
 * length for a String and the byte count of the whole buffer for a StringSet, and that many bytes
 * follow. Reading replaces the old content, and a count that runs past the input throws
 * StreamError.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/byte_stream.h"
#include "core/vkstrings.h"

namespace {

using testbytes::Input;
using testbytes::word;
using testbytes::written;

TEST(VKStringStream, EmptyTextIsHeldNotNullAndRoundTrips) {
  Input in(std::string("\0\0", 2));
  VKStrings::String s;
  s.read(in.stream());
  EXPECT_FALSE(s.isNull());
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(written([&](opstream& os) { s.write(os); }), std::string("\0\0", 2));
}

TEST(VKStringStream, AbsentTextWritesAZeroWordOnly) {
  VKStrings::String s;
  // An empty text gives the same bytes, so absent and empty can't be told apart after reading.
  EXPECT_EQ(written([&](opstream& os) { s.write(os); }), word(0));
}

TEST(VKStringStream, TextRoundTripsAndReplacesTheOldOne) {
  VKStrings::String s("old");
  Input in(word(11) + "Past simple" + "tail");
  s.read(in.stream());
  EXPECT_STREQ(s.cstr(), "Past simple");
  EXPECT_EQ(s.length(), 11);
  // read takes 2 + 11 bytes and leaves "tail" for the next reader.
  EXPECT_EQ(in.left(), 4);
  EXPECT_EQ(written([&](opstream& os) { s.write(os); }), word(11) + "Past simple");
}

TEST(VKStringStream, LengthPastTheEndIsRefused) {
  VKStrings::String s("kept");
  Input in(word(60000) + "abc");
  EXPECT_THROW(s.read(in.stream()), StreamError);
  // A refused read must leave the old text in place.
  EXPECT_STREQ(s.cstr(), "kept");
}

TEST(StringSetStream, WritesByteCountThenTerminatedMembers) {
  VKStrings::StringSet set;
  set.add("go");
  set.add("went");
  const std::string bytes = written([&](opstream& os) { set.write(os); });
  // The count includes the terminators: 3 + 5 = 8.
  EXPECT_EQ(bytes, word(8) + std::string("go\0went\0", 8));

  VKStrings::StringSet back;
  Input in(bytes);
  back.read(in.stream());
  ASSERT_EQ(back.getCount(), 2);
  EXPECT_EQ(back.lengthAt(0), 2);
  EXPECT_EQ(back.lengthAt(1), 4);
  EXPECT_STREQ(back.at(1), "went");
  EXPECT_EQ(written([&](opstream& os) { back.write(os); }), bytes);
}

TEST(StringSetStream, ReadingReplacesAndKeepsAnUnterminatedTail) {
  VKStrings::StringSet set;
  set.add("old");
  Input in(word(5) + std::string("ab\0cd", 5));
  set.read(in.stream());
  ASSERT_EQ(set.getCount(), 1);
  EXPECT_STREQ(set.at(0), "ab");
  // All five bytes are written, not just the one member, so the tail survives.
  EXPECT_EQ(written([&](opstream& os) { set.write(os); }), word(5) + std::string("ab\0cd", 5));
}

TEST(StringSetStream, ByteCountPastTheEndIsRefused) {
  VKStrings::StringSet set;
  Input in(word(9) + std::string("go\0", 3));
  EXPECT_THROW(set.read(in.stream()), StreamError);
  // Nine bytes are promised and three follow; even the complete "go" is not taken.
  EXPECT_EQ(set.getCount(), 0);
}

TEST(StringSetStream, EmptySet) {
  VKStrings::StringSet set;
  EXPECT_EQ(written([&](opstream& os) { set.write(os); }), word(0));
  Input in(word(0));
  set.read(in.stream());
  EXPECT_EQ(set.getCount(), 0);
}

}  // namespace
