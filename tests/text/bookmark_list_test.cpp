/*
 * Checks a list of bookmarks, pairs of id and position kept sorted by position, through adding,
 * looking up, shifting and streaming. The shifts let bookmarks follow the text when characters are
 * inserted or deleted, and must not upset the order. Damaged stream records have to end in a
 * StreamError, and whatever a read leaves behind must still be a sorted list within its limit.
 */
#include "text/bookmark_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "support/random_word_record.h"
#include "support/stream_copy.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Only the first `count` entries are in use; the slots from there up to `limit` are not looked at.
Pairs contents(const TBookmarkList& list) {
  Pairs out;
  for (uint16_t i = 0; i < list.count; ++i) out.emplace_back(list.entries[i].id, list.entries[i].pos);
  return out;
}

TEST(BookmarkList, KeepsPositionOrderAndAddsEqualPositionsAfter) {
  TBookmarkList list(4, 0);
  EXPECT_EQ(list.add(1, 10), 1);
  EXPECT_EQ(list.add(2, 5), 1);
  EXPECT_EQ(list.add(3, 10), 1);
  EXPECT_EQ(contents(list), (Pairs{{2, 5}, {1, 10}, {3, 10}}));
  EXPECT_EQ(list.positionOf(3), 10);
  // An unknown id gives 0, which is also a possible position, so the result alone does not tell
  // the two apart.
  EXPECT_EQ(list.positionOf(7), 0);
}

// The lookup follows the list's order, not the order of adding, and add() does not replace an
// entry with the same id.
TEST(BookmarkList, PositionOfTakesTheFirstEntryOfARepeatedId) {
  TBookmarkList list(4, 0);
  list.add(1, 20);
  list.add(1, 8);
  EXPECT_EQ(list.positionOf(1), 8);
}

TEST(BookmarkList, FullListGrowsOnlyWithADelta) {
  TBookmarkList none(0, 0);
  EXPECT_EQ(none.add(0, 0), 0);
  EXPECT_EQ(none.count, 0);

  TBookmarkList fixed(1, 0);
  EXPECT_EQ(fixed.add(0, 1), 1);
  EXPECT_EQ(fixed.add(1, 2), 0);

  // The limit goes from 1 to 3 at the second add and to 5 at the fourth. The positions fall from
  // 10 to 6, so each new entry goes in at the front.
  TBookmarkList growing(1, 2);
  for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(growing.add(i, static_cast<uint16_t>(10 - i)), 1);
  EXPECT_EQ(growing.limit, 5);
  EXPECT_EQ(contents(growing), (Pairs{{4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10}}));
}

// Three characters inserted at 10 move the bookmark at 12 to 15. The one at 10 stays in front of
// the new text, which keeps the start of an answer slot in place while it is filled.
TEST(BookmarkList, InsertShiftLeavesEntriesAtThePosition) {
  TBookmarkList list(3, 0);
  list.add(0, 5);
  list.add(1, 10);
  list.add(2, 12);
  list.insertShift(10, 3);
  EXPECT_EQ(contents(list), (Pairs{{0, 5}, {1, 10}, {2, 15}}));
}

TEST(BookmarkList, DeleteShiftMovesLaterEntriesDownAndInsideOnesToTheStart) {
  TBookmarkList list(6, 0);
  for (auto [id, pos] : Pairs{{0, 2}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 9}})
    list.add(static_cast<int16_t>(id), static_cast<uint16_t>(pos));
  list.deleteShift(4, 3);  // removes 4, 5, 6
  // Positions 5 and 6 lie in the removed text and fall to its start, 4. Position 7 is the first
  // behind it and also becomes 4, and 9 becomes 6.
  EXPECT_EQ(contents(list), (Pairs{{0, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 6}}));
}

std::string written(const TStreamable& obj) {
  std::stringbuf buf;
  opstream os(&buf);
  obj.write(os);
  return buf.str();
}

TEST(BookmarkList, StreamRecordRoundTrips) {
  TBookmarkList list(3, 2);
  list.add(7, 4);
  list.add(-1, 9);
  std::string bytes = written(list);
  // The record is made of 16-bit words, low byte first: limit, count, delta, then id and position
  // of each used entry, -1 being ff ff. The length is given because the text contains zero bytes,
  // at which a plain literal would end.
  EXPECT_EQ(bytes, std::string("\x03\x00\x02\x00\x02\x00\x07\x00\x04\x00\xff\xff\x09\x00", 14));

  std::stringbuf in(bytes);
  ipstream is(&in);
  TBookmarkList copy(0, 0);
  copy.read(is);
  EXPECT_EQ(copy.limit, 3);
  EXPECT_EQ(copy.delta, 2);
  EXPECT_EQ(contents(copy), (Pairs{{7, 4}, {-1, 9}}));
}

TEST(BookmarkList, CorruptRecordsAreRefused) {
  // Read as limit, count, delta: the first claims two entries with room for one, the second has
  // position 5 before 1, and the third claims 65535 entries and ends after the header and one more
  // word.
  const std::vector<std::string> records = {
      std::string("\x01\x00\x02\x00\x00\x00\x00\x00\x01\x00\x00\x00\x02\x00", 14),  // count > limit
      std::string("\x02\x00\x02\x00\x00\x00\x00\x00\x05\x00\x00\x00\x01\x00", 14),  // out of order
      std::string("\xff\xff\xff\xff\x00\x00\x00\x00", 8),                           // short
  };
  for (const std::string& record : records) {
    std::stringbuf in(record);
    ipstream is(&in);
    TBookmarkList list(0, 0);
    EXPECT_THROW(list.read(is), StreamError);
  }
}

TEST(BookmarkList, RandomRecordsAreReadWholeOrRefused) {
  std::mt19937 rng(4);
  for (int round = 0; round < 3000; ++round) {
    const std::string record = randomWordRecord(rng);
    std::stringbuf in(record);
    ipstream is(&in);
    TBookmarkList list(1, 0);
    try {
      list.read(is);
    } catch (const StreamError&) {
    }
    // Holds after a refused record as well as after an accepted one.
    ASSERT_LE(list.count, list.limit);
    for (uint16_t i = 1; i < list.count; ++i) ASSERT_LE(list.entries[i - 1].pos, list.entries[i].pos);
  }
}

TEST(BookmarkList, IsRegisteredByName) {
  TBookmarkList list(2, 0);
  list.add(1, 3);
  // The helper hands back a new object, so here the reader has to create the list, not just fill
  // one as in the round trip above.
  std::unique_ptr<TBookmarkList> copy = copiedThroughStream(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(contents(*copy), (Pairs{{1, 3}}));
}

}  // namespace
