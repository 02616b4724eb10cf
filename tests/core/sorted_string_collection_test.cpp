/*
 * Checks a collection that keeps texts in byte order, tracks the length of the longest and holds
 * duplicates only on request. insertString takes over heap copies, even those it does not store.
 * In the stream each item is a word length followed by its bytes, and the helpers written and
 * Input carry such records out of and into the collection.
 */
#include "core/sorted_string_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/byte_stream.h"
#include "core/vk_string.h"

namespace {

using testbytes::Input;
using testbytes::word;
using testbytes::written;

std::vector<std::string> textsOf(TSortedStringCollection& c) {
  std::vector<std::string> texts;
  for (ccIndex i = 0; i < c.getCount(); ++i) texts.emplace_back(static_cast<char*>(c.at(i)));
  return texts;
}

TEST(SortedStringCollection, ByteOrderWithCapitalsFirstAndLongestLength) {
  TSortedStringCollection c(5, 5);
  EXPECT_EQ(c.maxLength, 0);
  for (const char* s : {"went", "Go", "go"}) c.insertString(VKStrings::newCopy(s));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"Go", "go", "went"}));
  EXPECT_EQ(c.maxLength, 4);
}

TEST(SortedStringCollection, BytesAboveAsciiSortAfterIt) {
  TSortedStringCollection c(5, 5);
  // 0x82 is negative where char is signed, so it sorts last only if bytes are compared as
  // unsigned.
  for (const char* s : {"\x82t\x82", "zoo", "ab", "a"}) c.insertString(VKStrings::newCopy(s));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"a", "ab", "zoo", "\x82t\x82"}));
}

TEST(SortedStringCollection, DuplicatesAreKeptOnlyWhenSwitchedOn) {
  // A limit of 2 with delta 0 leaves room for just the two equal texts.
  TSortedStringCollection with(2, 0);
  with.duplicates = true;
  with.insertString(VKStrings::newCopy("go"));
  with.insertString(VKStrings::newCopy("go"));
  EXPECT_EQ(textsOf(with), (std::vector<std::string>{"go", "go"}));

  TSortedStringCollection without(2, 2);
  EXPECT_EQ(without.insertString(VKStrings::newCopy("go")), 0);
  EXPECT_EQ(without.insertString(VKStrings::newCopy("go")), 0);  // not taken, freed
  EXPECT_EQ(without.getCount(), 1);
}

TEST(SortedStringCollection, ItemFormIsAWordLengthThenTheBytes) {
  TSortedStringCollection c(5, 5);
  c.insertString(VKStrings::newCopy("go"));
  const std::string bytes = written([&](opstream& os) { c.write(os); });
  // Collection record: count, limit, delta, items, then duplicates.
  EXPECT_EQ(bytes, word(1) + word(5) + word(5) + word(2) + "go" + word(0));

  auto back = std::unique_ptr<TStreamable>(TSortedStringCollection::build());
  Input in(bytes);
  back->read(in.stream());
  auto& read = dynamic_cast<TSortedStringCollection&>(*back);
  EXPECT_EQ(textsOf(read), (std::vector<std::string>{"go"}));
  // The record holds no longest length, so read has to work it out again from the items.
  EXPECT_EQ(read.maxLength, 2);
  // Writing again to the same bytes shows that limit, delta and duplicates survived too.
  EXPECT_EQ(written([&](opstream& os) { read.write(os); }), bytes);
}

TEST(SortedStringCollection, ItemLengthPastTheEndIsRefused) {
  // The item claims 500 bytes but two follow, so read must throw and not run past the end.
  Input in(word(1) + word(1) + word(1) + word(500) + "go");
  auto c = std::unique_ptr<TStreamable>(TSortedStringCollection::build());
  EXPECT_THROW(c->read(in.stream()), StreamError);
}

TEST(SortedStringCollection, IsRegistered) {
  const TStreamableClass* cls = pstreamRegistry::lookup("TSrtdStrngCol");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TStreamable> built(cls->build());
  // The object must give the same name it is registered under, or what it writes could not be
  // built on reading.
  EXPECT_STREQ(built->streamableName(), "TSrtdStrngCol");
}

}  // namespace
