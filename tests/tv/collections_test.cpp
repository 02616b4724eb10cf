/*
 * Tests the collections from the plain pointer list up to the sorted and string ones: positions,
 * ownership, order and the stream form. The small classes defined here make hidden effects
 * visible, by counting freed items, tagging items with equal keys or recording the capacity asked
 * for. Items are untyped pointers, so each helper casts them to the type its test put in. Where an
 * item is removed or refused rather than freed, the test has to delete it itself.
 */
#include "tv/collections.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tv/new_str.h"

namespace {

std::vector<std::string> texts(TNSCollection& c) {
  std::vector<std::string> out;
  for (ccIndex i = 0; i < c.getCount(); ++i) out.emplace_back(static_cast<const char*>(c.at(i)));
  return out;
}

// Owns ints and counts how many it freed.
class IntCollection : public TNSCollection {
 public:
  IntCollection(ccIndex limit, ccIndex delta, int& freed) : TNSCollection(limit, delta), freed_(freed) {}
  // The items must be freed here: by the time the base destructor runs, virtual calls no longer
  // reach this class's freeItem, and the count would miss them.
  ~IntCollection() override { shutDown(); }
  void freeItem(void* item) override {
    ++freed_;
    delete static_cast<int*>(item);
  }

 private:
  // A reference, so that the count can still be read after the collection is gone.
  int& freed_;
};

std::vector<int> values(TNSCollection& c) {
  std::vector<int> out;
  for (ccIndex i = 0; i < c.getCount(); ++i) out.push_back(*static_cast<int*>(c.at(i)));
  return out;
}

TEST(CollectionTest, InsertsRemovesAndGrowsPastItsLimit) {
  int freed = 0;
  IntCollection c(2, 0, freed);  // a delta of 0 must still grow safely
  for (int v : {1, 2, 3, 4, 5}) c.insert(new int(v));
  c.atInsert(0, new int(0));
  // There are six items by now, so index 6 is the end, and inserting there appends.
  c.atInsert(6, new int(6));
  EXPECT_EQ(values(c), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_GE(c.limit, c.count);

  void* three = c.at(3);
  EXPECT_EQ(c.indexOf(three), 3);
  c.remove(three);  // removed, not freed
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(c.indexOf(three), ccNotFound);
  delete static_cast<int*>(three);

  c.atFree(0);
  // With 0 gone the first item is 1, so this frees 1 and leaves 2, 4, 5, 6.
  c.free(c.at(0));
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(values(c), (std::vector<int>{2, 4, 5, 6}));

  // atPut replaces without freeing.
  std::unique_ptr<int> four(static_cast<int*>(c.at(1))), five(static_cast<int*>(c.at(2)));
  c.atPut(1, nullptr);
  c.atPut(2, nullptr);
  // The list is 2, null, null, 6 here. pack() closes the gaps, and it has to come before values(),
  // which dereferences every item.
  c.pack();
  EXPECT_EQ(values(c), (std::vector<int>{2, 6}));
}

TEST(CollectionTest, IndexErrorsThrowOutOfRange) {
  int freed = 0;
  IntCollection c(4, 4, freed);
  c.insert(new int(1));
  EXPECT_THROW(c.at(1), std::out_of_range);
  EXPECT_THROW(c.at(-1), std::out_of_range);
  EXPECT_THROW(c.atRemove(1), std::out_of_range);
  EXPECT_THROW(c.atPut(1, nullptr), std::out_of_range);
  // Inserting at index 1, the count, would be allowed; 2 is the first index that would leave a
  // gap.
  EXPECT_THROW(c.atInsert(2, nullptr), std::out_of_range);
  int other = 0;
  EXPECT_THROW(c.remove(&other), std::out_of_range);
  try {
    c.at(7);
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_EQ(e.code, coIndexError);
    EXPECT_EQ(e.info, 7);
  }
  EXPECT_EQ(c.getCount(), 1);
}

TEST(CollectionTest, OwnershipFollowsShouldDelete) {
  int freed = 0;
  {
    IntCollection owning(4, 4, freed);
    for (int v : {1, 2, 3}) owning.insert(new int(v));
  }
  EXPECT_EQ(freed, 3);

  std::vector<std::unique_ptr<int>> kept;
  {
    IntCollection borrowing(4, 4, freed);
    borrowing.shouldDelete = false;
    for (int v : {1, 2}) {
      // `kept` may move its smart pointers as it grows, but the ints stay where they are, so the
      // borrowed addresses remain good.
      kept.push_back(std::make_unique<int>(v));
      borrowing.insert(kept.back().get());
    }
  }
  EXPECT_EQ(freed, 3);

  IntCollection c(4, 4, freed);
  for (int v : {1, 2}) c.insert(new int(v));
  c.freeAll();
  // Three from the owning collection and two from this one; the borrowing one added none.
  EXPECT_EQ(freed, 5);
  EXPECT_EQ(c.getCount(), 0);
}

TEST(CollectionTest, SetLimitNeverDropsItems) {
  int freed = 0;
  IntCollection c(8, 4, freed);
  for (int v : {1, 2, 3}) c.insert(new int(v));
  // A limit below the count is raised to the count, here from 1 to 3.
  c.setLimit(1);
  EXPECT_EQ(c.limit, 3);
  EXPECT_EQ(values(c), (std::vector<int>{1, 2, 3}));
}

TEST(CollectionTest, IteratesInBothDirections) {
  int freed = 0;
  IntCollection c(4, 4, freed);
  for (int v : {1, 4, 6, 9}) c.insert(new int(v));
  auto even = [](void* item, void*) { return *static_cast<int*>(item) % 2 == 0; };
  EXPECT_EQ(*static_cast<int*>(c.firstThat(even, nullptr)), 4);
  EXPECT_EQ(*static_cast<int*>(c.lastThat(even, nullptr)), 6);
  auto never = [](void*, void*) { return false; };
  EXPECT_EQ(c.firstThat(never, nullptr), nullptr);
  int sum = 0;
  // The lambda captures nothing; its running total comes in through the second argument.
  c.forEach([](void* item, void* arg) { *static_cast<int*>(arg) += *static_cast<int*>(item); }, &sum);
  EXPECT_EQ(sum, 20);
}

TEST(StringCollectionTest, KeepsByteOrderAndRefusesDuplicatesByDefault) {
  TStringCollection c(5, 5);
  for (const char* s : {"went", "Go", "go"}) c.insert(newStr(s));
  EXPECT_EQ(texts(c), (std::vector<std::string>{"Go", "go", "went"}));

  char* again = newStr("go");
  // A refused insert returns the index of the equal item already held.
  EXPECT_EQ(c.insert(again), 1);
  EXPECT_EQ(c.getCount(), 3);  // not taken: still ours
  EXPECT_EQ(c.indexOf(again), 1);
  delete[] again;

  ccIndex index;
  char key[] = "h";
  EXPECT_FALSE(c.search(key, index));
  // On a miss the index is where the key would go: "h" falls after "go" at 1 and before "went" at
  // 2.
  EXPECT_EQ(index, 2);
}

// Items share keys but differ in identity, to show where equal items go.
struct Keyed {
  int key;
  char tag;
};

class KeyedCollection : public TSortedCollection {
 public:
  // The items live on the test's stack, so the collection must not delete them.
  KeyedCollection() : TSortedCollection(4, 4) { shouldDelete = false; }
  const char* streamableName() const override { return "TestKeyed"; }
  void* keyOf(void* item) override { return &static_cast<Keyed*>(item)->key; }
  // Plain subtraction is enough for the small keys used here; keys far apart could overflow it.
  int compare(void* a, void* b) override { return *static_cast<int*>(a) - *static_cast<int*>(b); }
  std::string tags() {
    std::string s;
    for (ccIndex i = 0; i < count; ++i) s += static_cast<Keyed*>(items[i])->tag;
    return s;
  }

 protected:
  void* readItem(ipstream&) override { return nullptr; }
  void writeItem(void*, opstream&) const override {}
};

TEST(SortedCollectionTest, DuplicatesGoAfterEqualItemsAndSearchFindsTheFirst) {
  Keyed a{1, 'a'}, b{2, 'b'}, c{1, 'c'}, d{1, 'd'}, e{0, 'e'};
  KeyedCollection coll;
  coll.duplicates = true;
  // The order grows as a, ab, acb, acdb, eacdb: each item with key 1 goes behind those already
  // there, and e with key 0 goes to the front.
  for (Keyed* k : {&a, &b, &c, &d, &e}) coll.insert(k);
  EXPECT_EQ(coll.tags(), "eacdb");

  int one = 1;
  ccIndex index;
  EXPECT_TRUE(coll.search(&one, index));
  EXPECT_EQ(index, 1);
  // The key alone leads to index 1, so reaching 3 takes a comparison of the pointers among equal
  // items. That is also why the stranger with key 1 is not found.
  EXPECT_EQ(coll.indexOf(&d), 3);
  Keyed stranger{1, 'x'};
  EXPECT_EQ(coll.indexOf(&stranger), ccNotFound);
  int three = 3;
  EXPECT_FALSE(coll.search(&three, index));
  EXPECT_EQ(index, 5);
}

TEST(StringCollectionTest, StreamRecordIsCountLimitDeltaItemsDuplicates) {
  TStringCollection c(4, 2);
  c.duplicates = true;
  for (const char* s : {"b", "a", "b"}) c.insert(newStr(s));
  std::stringbuf buf;
  opstream os(&buf);
  os.writePointer(&c);
  // The lengths are given because the text holds zero bytes. The name is preceded by its length,
  // 17; count 3, limit 4 and delta 2 follow as 16-bit words, low byte first, then each string
  // after a length byte, and last the duplicates word. "\x01" and "a" stay separate literals
  // because a, being a hex digit, would otherwise join the escape.
  std::string expected = std::string("\x02[\x11TStringCollection", 20) + std::string("\x03\x00\x04\x00\x02\x00", 6) +
                         "\x01"
                         "a"
                         "\x01"
                         "b"
                         "\x01"
                         "b" +
                         std::string("\x01\x00]", 3);
  EXPECT_EQ(buf.str(), expected);

  ipstream is(&buf);
  std::unique_ptr<TStringCollection> back(is.readPointer<TStringCollection>());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(texts(*back), (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_EQ(back->limit, 4);
  EXPECT_EQ(back->delta, 2);
  EXPECT_TRUE(back->duplicates);
}

TEST(StringCollectionTest, ReadingKeepsTheStoredOrder) {
  // Only the body, as read() is called directly: count 2, limit 2, delta 1, the two strings and a
  // zero duplicates word. The strings are out of order on purpose, so sorting them while reading
  // would show.
  std::string record = std::string("\x02\x00\x02\x00\x01\x00", 6) +
                       "\x01z"
                       "\x01y" +
                       std::string("\0\0", 2);
  std::stringbuf buf(record, std::ios_base::in);
  ipstream is(&buf);
  TStringCollection c(0, 1);
  c.read(is);
  EXPECT_EQ(texts(c), (std::vector<std::string>{"z", "y"}));
  EXPECT_FALSE(c.duplicates);
}

// Records the largest capacity asked for while reading.
class WatchedStrings : public TStringCollection {
 public:
  WatchedStrings() : TStringCollection(0, 1) {}
  void setLimit(ccIndex aLimit) override {
    // Noted before the base class acts, so even a request that then failed would be seen.
    largest = std::max(largest, aLimit);
    TStringCollection::setLimit(aLimit);
  }
  ccIndex largest = 0;
};

TEST(StringCollectionTest, AbsurdCountFailsWithoutAllocatingForIt) {
  // Count and limit have all their bits set, yet only two strings follow. Reading must fail at the
  // end of the data, having asked for room only as items really arrived.
  std::string record = std::string("\xFF\xFF\xFF\xFF\x05\x00", 6) +
                       "\x01x"
                       "\x01y";
  std::stringbuf buf(record, std::ios_base::in);
  ipstream is(&buf);
  WatchedStrings c;
  EXPECT_THROW(c.read(is), StreamError);
  EXPECT_LE(c.largest, 4);
}

}  // namespace
