/*
 * Checks how hints are kept, written and read back. Files are laid out byte by byte with small
 * helpers and passed through streams in memory, so the reader and the writer are each tested
 * against a layout that does not come from the other. A few tests go through real files in the
 * temporary folder, because loading by name reports failure differently: the stream reader throws
 * StreamError, while loadHintFile returns null.
 */
#include "help/hint_collection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

// Low byte first, whatever the machine's own order: 1003 is 0x03EB and gives EB 03.
Bytes word(uint16_t w) { return Bytes{char(w & 0xFF), char(w >> 8)}; }
// One length byte and then the characters, without a closing zero: "OK" becomes 02 'O' 'K'. A
// single byte can count no more than 255 characters.
Bytes tvString(const std::string& s) { return char(s.size()) + s; }

const Bytes signature = "\xE1\x32\x4D\x28";

// A hint file laid out by hand, items exactly as given.
Bytes hintFile(const std::vector<std::pair<uint16_t, std::string>>& items, uint16_t limit = 10) {
  // The byte 2 announces an object written in full, held between brackets and led by its class
  // name; a null pointer has the byte 0 instead and nothing after it.
  Bytes b = signature + '\x02' + '[' + tvString("THintCollection");
  // The count comes from the items given, but the limit is passed separately, so a test can store
  // more than the default 10.
  b += word(uint16_t(items.size())) + word(limit) + word(10);
  for (const auto& [ctx, text] : items) b += word(ctx) + tvString(text);
  b += word(0) + ']';
  return b;
}

std::unique_ptr<THintCollection> readBytes(const Bytes& bytes) {
  // The buffer is declared before the stream that reads from it, so it is destroyed after it.
  std::stringbuf buf(bytes, std::ios_base::in | std::ios_base::binary);
  ipstream is(&buf);
  return readHints(is);
}

Bytes writeBytes(const THintCollection& hints) {
  std::stringbuf buf(std::ios_base::out | std::ios_base::binary);
  opstream os(&buf);
  writeHints(os, hints);
  return buf.str();
}

std::string tempFile(const std::string& name, const Bytes& bytes) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios_base::binary) << bytes;
  return path;
}

TEST(HintCollection, KeepsHintsSortedByContextAndFindsThem) {
  THintCollection hints;
  hints.insert(new THint(2068, "OK"));
  hints.insert(new THint(1003, "Window"));
  hints.insert(new THint(2022, "Open"));
  ASSERT_EQ(hints.getCount(), 3);
  EXPECT_EQ(hints.hintAt(0)->helpCtx, 1003);
  EXPECT_EQ(hints.hintAt(2)->helpCtx, 2068);
  EXPECT_STREQ(hints.hintText(2022), "Open");
  // A context without a hint gives an empty text, never null, also at both ends of the 16-bit
  // range; find is the one that returns null.
  EXPECT_STREQ(hints.hintText(2000), "");
  EXPECT_STREQ(hints.hintText(0), "");
  EXPECT_STREQ(hints.hintText(65535), "");
  EXPECT_EQ(hints.find(1002), nullptr);
}

TEST(HintCollection, WritesTheHintFileLayout) {
  THintCollection hints;
  hints.insert(new THint(2022, "Open a book"));
  hints.insert(new THint(1003, "Answer"));
  // Inserted as 2022, 1003 but expected as 1003, 2022: the file holds the sorted order, not the
  // order of insertion.
  EXPECT_EQ(writeBytes(hints), hintFile({{1003, "Answer"}, {2022, "Open a book"}}));
}

TEST(HintCollection, RoundTripKeepsContextsAndTexts) {
  THintCollection hints;
  // Exactly the longest text that is kept whole; one character more would be cut and the round
  // trip would differ.
  const std::string longest(maxHintLength, 'x');
  hints.insert(new THint(0, "Open a book"));
  hints.insert(new THint(65535, longest));
  hints.insert(new THint(2068, ""));
  auto back = readBytes(writeBytes(hints));
  ASSERT_EQ(back->getCount(), 3);
  for (ccIndex i = 0; i < 3; ++i) {
    EXPECT_EQ(back->hintAt(i)->helpCtx, hints.hintAt(i)->helpCtx);
    EXPECT_EQ(back->hintAt(i)->text, hints.hintAt(i)->text);
  }
  EXPECT_EQ(back->hintText(65535), longest);
}

TEST(HintCollection, LookupsInAStoredFile) {
  auto hints = readBytes(hintFile({{1003, "Window"}, {2022, "Open"}, {2068, "OK"}}));
  EXPECT_STREQ(hints->hintText(2022), "Open");
  EXPECT_STREQ(hints->hintText(1003), "Window");
  EXPECT_STREQ(hints->hintText(2068), "OK");
  EXPECT_STREQ(hints->hintText(2000), "");
}

TEST(HintCollection, EmptyCollectionAndNullPointerGiveNoHints) {
  EXPECT_EQ(readBytes(hintFile({}))->getCount(), 0);
  // A stored null pointer still yields a collection, an empty one, so callers get an object to
  // ask.
  auto fromNull = readBytes(signature + '\x00');
  ASSERT_NE(fromNull, nullptr);
  EXPECT_EQ(fromNull->getCount(), 0);
}

TEST(HintCollection, TextsLongerThanTheStatusLineTakesAreCut) {
  const std::string stored(120, 'a');
  auto hints = readBytes(hintFile({{2022, stored}}));
  EXPECT_EQ(hints->hintText(2022), stored.substr(0, maxHintLength));
  // The constructor cuts as well, so a hint made in the program obeys the same limit as one read
  // from a file.
  EXPECT_EQ(THint(1, stored).text.size(), maxHintLength);
}

TEST(HintCollection, OutOfOrderFileIsSortedAndTheFirstOfEqualContextsWins) {
  // Lookup needs sorted items, so a file in the wrong order must be put right while reading. Of
  // the two hints for 1003, the one stored earlier is found.
  auto hints = readBytes(hintFile({{2068, "OK"}, {1003, "first"}, {2022, "Open"}, {1003, "second"}}));
  EXPECT_STREQ(hints->hintText(2022), "Open");
  EXPECT_STREQ(hints->hintText(2068), "OK");
  EXPECT_STREQ(hints->hintText(1003), "first");
}

TEST(HintCollection, RefusesAWrongSignature) {
  Bytes bad = hintFile({{2022, "Open"}});
  bad[3] = '\x29';
  EXPECT_THROW(readBytes(bad), StreamError);
  EXPECT_EQ(loadHintFile(tempFile("wrong_signature.hnt", bad).c_str()), nullptr);
}

TEST(HintCollection, RefusesAStreamOfAnotherClass) {
  // Well formed and with the right signature, so the class name is what must cause the refusal.
  Bytes other = signature + '\x02' + '[' + tvString("TStringCollection") + word(1) + word(1) + word(1) + tvString("x") +
                word(0) + ']';
  EXPECT_THROW(readBytes(other), StreamError);
}

TEST(HintCollection, EveryTruncatedFileIsRefusedWithoutHarm) {
  const Bytes whole = hintFile({{1003, "Window"}, {2022, "Open"}});
  // Tries each proper prefix, from no bytes at all to one byte short of the whole.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    EXPECT_THROW(readBytes(whole.substr(0, n)), StreamError) << n << " bytes";
  }
  // Three bytes less removes just the closing zero word and the bracket: both hints are complete,
  // yet the file is refused.
  const std::string path = tempFile("truncated.hnt", whole.substr(0, whole.size() - 3));
  EXPECT_EQ(loadHintFile(path.c_str()), nullptr);
}

TEST(HintCollection, LoadsAFileAndRefusesAMissingOne) {
  auto hints = loadHintFile(tempFile("good.hnt", hintFile({{2022, "Open"}})).c_str());
  ASSERT_NE(hints, nullptr);
  EXPECT_STREQ(hints->hintText(2022), "Open");
  EXPECT_EQ(loadHintFile((testing::TempDir() + "no_such_file.hnt").c_str()), nullptr);
}

TEST(HintCollection, HugeStoredCountDoesNotAllocateOrHang) {
  // Claims 65535 items but holds one, so the reader has to stop at the end of the data.
  Bytes b = signature + '\x02' + '[' + tvString("THintCollection") + word(0xFFFF) + word(0xFFFF) + word(10) + word(1) +
            tvString("a");
  EXPECT_EQ(loadHintFile(tempFile("huge.hnt", b).c_str()), nullptr);
}

TEST(HintCollection, MoreHintsThanACollectionHoldsAreRefused) {
  // One item over the maximum is refused; after pop_back the count is exactly the maximum and
  // loads. The equal contexts show that duplicates are stored and counted, not merged.
  std::vector<std::pair<uint16_t, std::string>> items(std::size_t(maxCollectionSize) + 1, {7, ""});
  EXPECT_EQ(loadHintFile(tempFile("overfull.hnt", hintFile(items, 0xFFFF)).c_str()), nullptr);
  items.pop_back();
  auto full = loadHintFile(tempFile("full.hnt", hintFile(items, 0xFFFF)).c_str());
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getCount(), maxCollectionSize);
}

}  // namespace
