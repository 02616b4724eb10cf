/*
 * Checks how a list of streamable elements is written to bytes and read back. The helpers build
 * the expected record by hand, so the format itself is pinned and not just the round trip. A
 * record is three words, delta, count and limit, followed by one pointer record per element.
 * Reading recreates elements through the registry by the class name in the record, which is why
 * the element classes are registered before the tests run. The later tests feed in records with
 * odd limits, which must load, and broken ones, which must throw StreamError.
 */
#include "core/stream_ptr_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/byte_stream.h"

namespace {

using testbytes::Input;
using testbytes::tvString;
using testbytes::word;
using testbytes::written;

// A one-byte streamable element.
class Item : public TStreamable {
 public:
  static constexpr const char* name = "TestItem";
  explicit Item(uint8_t v = 0) : value(v) {}
  const char* streamableName() const override { return name; }
  void* read(ipstream& is) override {
    value = is.readByte();
    return this;
  }
  void write(opstream& os) const override { os.writeByte(value); }
  static TStreamable* build() { return new Item; }
  uint8_t value;
};

// Registered like Item but unrelated to it, so a list of Item must refuse it for its type and not
// for an unknown name.
class Other : public TStreamable {
 public:
  static constexpr const char* name = "TestOther";
  const char* streamableName() const override { return name; }
  void* read(ipstream&) override { return this; }
  void write(opstream&) const override {}
  static TStreamable* build() { return new Other; }
};

// Its name has 42 characters, and the first 36 end at the digit 9. The inherited streamableName
// still gives "TestItem", so the list name tested below has to come from this constant.
class LongNamed : public Item {
 public:
  static constexpr const char* name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdef";
};

// The test program's own classes join the registry as it starts.
[[maybe_unused]] const bool registered =
    (pstreamRegistry::add({Item::name, Item::build}), pstreamRegistry::add({Other::name, Other::build}), true);

using ItemList = StreamPtrList<Item>;

// A new object behind a pointer: byte 2, then the class name and the value between brackets. For
// TestItem that is 1 + 1 + 9 + 1 + 1 = 13 bytes.
std::string itemPointer(uint8_t v) {
  return std::string(1, '\x02') + "[" + tvString("TestItem") + std::string(1, char(v)) + "]";
}

// Words go low byte first, so delta 4, count 3, limit 4 begins 04 00 03 00 04 00.
std::string listRecord(uint16_t delta, uint16_t count, uint16_t limit, const std::string& items) {
  return word(delta) + word(count) + word(limit) + items;
}

TEST(StreamPtrList, NameIsTheElementNameCutToThirtySixThenPL) {
  EXPECT_STREQ(ItemList::name(), "TestItemPL");
  // This compares addresses, not text: each call must return the same storage.
  EXPECT_EQ(ItemList::name(), ItemList::name());
  ItemList list(0, 0);
  EXPECT_EQ(list.streamableName(), ItemList::name());
  EXPECT_STREQ(StreamPtrList<LongNamed>::name(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789PL");
}

TEST(StreamPtrList, RecordIsDeltaCountLimitThenPointers) {
  ItemList list(4, 4);
  for (uint8_t v : {7, 8, 9}) list.add(new Item(v));
  const std::string bytes = written([&](opstream& os) { list.write(os); });
  EXPECT_EQ(bytes, listRecord(4, 3, 4, itemPointer(7) + itemPointer(8) + itemPointer(9)));

  Input in(bytes);
  ItemList back(0, 0);
  back.read(in.stream());
  EXPECT_EQ(back.limit, 4);
  EXPECT_EQ(back.delta, 4);
  ASSERT_EQ(back.getCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.at(i)->value, 7 + i);
  // Writing the copy again must give the same bytes, so delta and limit survive the trip as well
  // as the items.
  EXPECT_EQ(written([&](opstream& os) { back.write(os); }), bytes);
}

TEST(StreamPtrList, StoredLimitZeroGrowsByTheStoredDelta) {
  Input in(listRecord(4, 2, 0, itemPointer(1) + itemPointer(2)));
  ItemList list(0, 0);
  list.read(in.stream());
  EXPECT_EQ(list.getCount(), 2);
  // One step from the stored limit: 0 + 4 = 4, not the count of 2.
  EXPECT_EQ(list.limit, 4);
}

// The stored limit is the writer's capacity, not a promise of data: the list
// reads its count items whatever the limit says, and keeps a modest spare.
TEST(StreamPtrList, TheStoredLimitIsOnlyACapacityHint) {
  const std::string three = itemPointer(1) + itemPointer(2) + itemPointer(3);
  const struct {
    const char* what;
    uint16_t delta, limit;
    int16_t expectedLimit;
  } cases[] = {
      {"a limit far beyond the data", 4, 4000, 3 + PtrListBase::maxSpareSlots},
      {"the largest limit", 4, 0xFFFF, 3 + PtrListBase::maxSpareSlots},
      {"a spare within the allowance", 4, 10, 10},
      {"a limit below the count, growing by delta", 4, 1, 5},
      {"a limit below the count of a list that cannot grow", 0, 1, 3},
      {"growth past sixteen-bit counts", 0x7000, 1, 3 + PtrListBase::maxSpareSlots},
  };
  for (const auto& c : cases) {
    Input in(listRecord(c.delta, 3, c.limit, three));
    ItemList list(0, 0);
    ASSERT_NO_THROW(list.read(in.stream())) << c.what;
    ASSERT_EQ(list.getCount(), 3) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.at(i)->value, 1 + i) << c.what;
    EXPECT_EQ(list.limit, c.expectedLimit) << c.what;
  }
}

TEST(StreamPtrList, EmbeddedFormCarriesTheListName) {
  ItemList list(2, 2);
  list.add(new Item(5));
  const std::string bytes = written([&](opstream& os) { os.writeObject(list); });
  // An embedded object has the brackets and the name but not the leading byte 2 of a pointer.
  EXPECT_EQ(bytes, "[" + tvString("TestItemPL") + listRecord(2, 1, 2, itemPointer(5)) + "]");
  Input in(bytes);
  ItemList back(0, 0);
  in.stream().readObject(back);
  ASSERT_EQ(back.getCount(), 1);
  EXPECT_EQ(back.at(0)->value, 5);
}

struct BadList {
  const char* what;
  std::string bytes;
};

class StreamPtrListRefuses : public ::testing::TestWithParam<BadList> {};

TEST_P(StreamPtrListRefuses, WithStreamError) {
  Input in(GetParam().bytes);
  ItemList list(0, 0);
  EXPECT_THROW(list.read(in.stream()), StreamError);
}

// 0x8000 is one more than a signed sixteen-bit count can hold, and its record carries plenty of
// bytes, so lack of data is not the reason to refuse it. The shared element is a reference back to
// the first one; a list that deletes its items would delete it twice. Its string is given the
// length 3 because a plain literal would end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StreamPtrListRefuses,
    ::testing::Values(BadList{"count past the end", listRecord(4, 40000, 4, itemPointer(1))},
                      BadList{"count beyond sixteen-bit counts",
                              listRecord(4, 0x8000, 4, std::string(0x8000 * 6, 'x'))},
                      BadList{"null element", listRecord(4, 1, 4, std::string(1, '\0'))},
                      BadList{"shared element", listRecord(4, 2, 4, itemPointer(1) + std::string("\x01\x00\x00", 3))},
                      BadList{"element of another class",
                              listRecord(4, 1, 4, std::string(1, '\x02') + "[" + tvString("TestOther") + "]")},
                      BadList{"element cut short", listRecord(4, 2, 4, itemPointer(1) + "\x02[")}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores in these names, and they must stay
      // unique after the replacement.
      for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
      return name;
    });

TEST(StreamPtrList, RegistrationOffsetPointsAtTheStreamableBase) {
  const std::ptrdiff_t delta = ItemList::streamableDelta();
  ItemList list(0, 0);
  // The cast lets the compiler find the TStreamable part of the list, which need not start at the
  // list's own address.
  EXPECT_EQ(reinterpret_cast<const char*>(&list) + delta,
            reinterpret_cast<const char*>(static_cast<const TStreamable*>(&list)));
}

}  // namespace
