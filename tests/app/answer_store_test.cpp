#include "app/answer_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

KeptBook sampleBook() {
  KeptBook book;
  for (int i = 0; i < 32; ++i) book.bookHash[i] = static_cast<uint8_t>(i * 7);
  KeptExercise gapFill{159, {{-1, {{"goes", 2, 1}}}, {-1, {{"Sing", 0, 0}, {"", 1, 0}}}}, KeptMark{1700000000, 1, 3}};
  KeptExercise choices{1716, {{2, {{"went", 2, 1}}}, {-1, {{"", 0, 0}}}}, std::nullopt};
  book.put(choices);
  book.put(gapFill);
  return book;
}

TEST(AnswerFile, WhatIsWrittenReadsBackTheSameInPlaceOrder) {
  const KeptBook book = sampleBook();
  ASSERT_EQ(book.exercises.front().filePos, 159);
  const std::string bytes = answerfile::encode(book);
  EXPECT_EQ(bytes.substr(0, 8), "ORVDKEPT");
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  ASSERT_EQ(decoded.status, answerfile::Status::ok);
  EXPECT_EQ(decoded.book.bookHash, book.bookHash);
  EXPECT_EQ(decoded.book.exercises, book.exercises);
}

struct DamageCase {
  const char* name;
  std::function<void(std::string&)> damage;
  answerfile::Status status;
};

// Every field that can be wrong is refused, never trusted.
TEST(AnswerFile, DamageIsRefusedAndANewerVersionIsToldApart) {
  const std::string good = answerfile::encode(sampleBook());
  const std::size_t payload = 48;  // magic, version, reserved, hash, length
  auto patch = [](std::size_t at, char c) { return [at, c](std::string& b) { b[at] = c; }; };
  const DamageCase cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, answerfile::Status::damaged},
      {"cut short", [](std::string& b) { b.resize(b.size() - 1); }, answerfile::Status::damaged},
      {"a byte more", [](std::string& b) { b += '\0'; }, answerfile::Status::damaged},
      {"another magic", patch(0, 'X'), answerfile::Status::damaged},
      {"version 0", patch(8, '\0'), answerfile::Status::damaged},
      {"a newer version", patch(8, '\2'), answerfile::Status::newer},
      {"reserved not 0", patch(10, '\1'), answerfile::Status::damaged},
      {"a flipped bit in the answers", [&](std::string& b) { b[payload + 12] ^= 1; }, answerfile::Status::damaged},
      {"a flipped bit in the checksum", [](std::string& b) { b.back() ^= 1; }, answerfile::Status::damaged},
      {"a length past the end", patch(44, '\x7F'), answerfile::Status::damaged},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_EQ(answerfile::decode(bytes).status, c.status);
  }
}

class AnswerStoreTest : public ::testing::Test {
 protected:
  AnswerStoreTest() {
    std::string pattern = (fs::temp_directory_path() / "orvado-store-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  ~AnswerStoreTest() override { fs::remove_all(root); }
  std::vector<fs::path> files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) found.push_back(e.path().filename());
    return found;
  }
  fs::path root;
};

TEST_F(AnswerStoreTest, SavedAnswersLoadBackAndErasingLeavesNothing) {
  const AnswerStore store(root / "state" / "orvado");
  const KeptBook book = sampleBook();
  EXPECT_EQ(store.load(book.bookHash, true).status, AnswerStore::Loaded::Status::nothing);
  ASSERT_EQ(store.save(book), "");
  EXPECT_EQ(fs::status(store.dir()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(store.fileFor(book.bookHash)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const AnswerStore::Loaded loaded = store.load(book.bookHash, true);
  ASSERT_EQ(loaded.status, AnswerStore::Loaded::Status::ok);
  EXPECT_EQ(loaded.book.exercises, book.exercises);
  EXPECT_EQ(files(store.dir()).size(), 1u) << "no temporary file is left";
  EXPECT_EQ(store.erase(book.bookHash), "");
  EXPECT_TRUE(files(store.dir()).empty());
  EXPECT_EQ(store.erase(book.bookHash), "") << "nothing to erase is no failure";
}

TEST_F(AnswerStoreTest, AFailedSaveLeavesThePreviousFileAndSaysWhy) {
  const AnswerStore store(root);
  KeptBook book = sampleBook();
  ASSERT_EQ(store.save(book), "");
  const fs::path temporary = fs::path(store.fileFor(book.bookHash)).concat(".new-" + std::to_string(::getpid()));
  fs::create_directories(temporary / "in the way");
  book.exercises.clear();
  EXPECT_NE(store.save(book), "");
  EXPECT_EQ(store.load(book.bookHash, false).book.exercises, sampleBook().exercises);
}

TEST_F(AnswerStoreTest, ADamagedFileIsMovedAsideOnlyWhenAskedAndAFileOfAnotherBookIsDamaged) {
  const AnswerStore store(root);
  KeptBook book = sampleBook();
  ASSERT_EQ(store.save(book), "");
  const fs::path file = store.fileFor(book.bookHash);
  // The file of this book holds another book's hash.
  ContentHash other = book.bookHash;
  other[0] ^= 1;
  fs::rename(file, store.fileFor(other));
  AnswerStore::Loaded loaded = store.load(other, false);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::damaged);
  EXPECT_TRUE(fs::exists(store.fileFor(other))) << "left where it is";

  loaded = store.load(other, true);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::damaged);
  EXPECT_FALSE(fs::exists(store.fileFor(other)));
  ASSERT_EQ(files(root).size(), 1u);
  EXPECT_NE(loaded.message.find(files(root)[0].string()), std::string::npos) << loaded.message;
}

TEST_F(AnswerStoreTest, AFileOfANewerVersionIsLeftAlone) {
  const AnswerStore store(root);
  const KeptBook book = sampleBook();
  std::string bytes = answerfile::encode(book);
  bytes[8] = 2;
  std::ofstream(store.fileFor(book.bookHash), std::ios::binary) << bytes;
  const AnswerStore::Loaded loaded = store.load(book.bookHash, true);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::newer);
  EXPECT_TRUE(fs::exists(store.fileFor(book.bookHash)));
}

// Someone links the answers file elsewhere: to the learner's own file the
// answers go through the link; to a file that is not theirs nothing is read
// or written, and the reason is given.
TEST_F(AnswerStoreTest, AnAnswersFileLinkedElsewhereIsWrittenThroughOnlyToTheLearnersOwnFile) {
  const AnswerStore store(root);
  const KeptBook book = sampleBook();
  const fs::path own = root / "elsewhere.answers";
  std::ofstream(own) << "";
  fs::create_symlink(own, store.fileFor(book.bookHash));
  EXPECT_EQ(store.save(book), "");
  EXPECT_TRUE(fs::is_symlink(store.fileFor(book.bookHash)));
  EXPECT_EQ(store.load(book.bookHash, true).book.exercises, book.exercises);

  const fs::path foreign = root / "foreign";
  std::ofstream(foreign) << "someone else's";
  ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534) == 0, ::geteuid() == 0);
  fs::remove(store.fileFor(book.bookHash));
  fs::create_symlink(::geteuid() == 0 ? foreign : fs::path("/etc/passwd"), store.fileFor(book.bookHash));
  const AnswerStore::Loaded loaded = store.load(book.bookHash, true);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::unreadable);
  EXPECT_NE(loaded.message.find("it is a link to a file that is not yours"), std::string::npos) << loaded.message;
  EXPECT_EQ(store.save(book), "it is a link to a file that is not yours");
  EXPECT_TRUE(fs::is_symlink(store.fileFor(book.bookHash))) << "not moved aside as damaged";
  std::ifstream in(foreign);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

}  // namespace
