/*
 * Checks a gap's key and accepted words: what may be added, how words are looked up, and how the
 * gap is written as one run of text and read back. Counts and lengths that disagree with the text
 * are tried as well.
 */
#include "exercise/tgap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/byte_stream.h"

namespace {

using testbytes::Input;
using testbytes::word;
using testbytes::written;

TEST(TGap, AddFindAndAt) {
  TGap gap("go");
  EXPECT_TRUE(gap.add("went"));
  EXPECT_TRUE(gap.add("gone"));
  // 19 characters is the most a word may have. A blank is refused because blanks separate the
  // words in the record.
  EXPECT_FALSE(gap.add("abcdefghijklmnopqrst"));  // 20 characters
  EXPECT_TRUE(gap.add("abcdefghijklmnopqrs"));
  EXPECT_FALSE(gap.add("two words"));
  EXPECT_EQ(gap.count, 3);
  // find() counts from 1 so that 0 can mean not found, while at() counts from 0: "gone" is 2 here
  // and at(1) below.
  EXPECT_EQ(gap.find("gone"), 2);
  EXPECT_EQ(gap.find("Gone"), 0);
  EXPECT_STREQ(gap.at(0), "went");
  EXPECT_EQ(gap.at(3), nullptr);
  EXPECT_EQ(gap.at(-1), nullptr);
}

TEST(TGap, RecordIsCountLengthThenKeyAndBlankSeparatedWords) {
  TGap gap("go");
  gap.add("went");
  gap.add("gone");
  const std::string bytes = written([&](opstream& os) { gap.write(os); });
  // 12 is the length of the whole text, key and blanks included: 2 + 1 + 4 + 1 + 4.
  EXPECT_EQ(bytes, word(2) + word(12) + "go went gone");

  TGap back;
  Input in(bytes);
  back.read(in.stream());
  EXPECT_STREQ(back.key, "go");
  EXPECT_EQ(back.count, 2);
  EXPECT_STREQ(back.at(1), "gone");
  EXPECT_EQ(written([&](opstream& os) { back.write(os); }), bytes);
}

TEST(TGap, ReadingTakesNoMoreWordsThanCountedOrPresent) {
  TGap fewer;
  Input counted(word(1) + word(12) + "go went gone");
  fewer.read(counted.stream());
  EXPECT_EQ(fewer.count, 1);
  EXPECT_STREQ(fewer.at(0), "went");

  TGap promised;
  // The count of 500 is only an upper limit: the 7 characters hold the key and one word, and
  // reading stops there.
  Input present(word(500) + word(7) + "go went");
  promised.read(present.stream());
  EXPECT_EQ(promised.count, 1);
  EXPECT_EQ(promised.at(1), nullptr);
}

TEST(TGap, LengthPastTheEndIsRefused) {
  TGap gap;
  Input in(word(1) + word(900) + "go went");
  EXPECT_THROW(gap.read(in.stream()), StreamError);
}

TEST(TGap, IsRegistered) {
  const TStreamableClass* cls = pstreamRegistry::lookup("TGap");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TStreamable> built(cls->build());
  EXPECT_STREQ(built->streamableName(), "TGap");
}

}  // namespace
