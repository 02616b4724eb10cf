// The sample books: built, dumped and built again they give the same bytes,
// and every entry opens through the player's own classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_tree.h"
#include "book/file_block.h"
#include "book/open_exercise.h"
#include "book/registry.h"
#include "booksource/stored_order.h"
#include "exercise/list_exercise.h"
#include "support/model_kinds.h"
#include "tools/orvado-book/build_command.h"
#include "tools/orvado-book/check_command.h"
#include "tools/orvado-book/dump_command.h"

namespace booksource {
namespace {

// Opened as binary so that book bytes arrive untranslated. A file that can't be opened gives an
// empty string and no error, so callers have to notice that themselves.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::filesystem::path sample(const std::string& name) {
  // Without the variable the path is taken from the current directory, which then has to be the
  // top of the source tree.
  const char* source = std::getenv("ORVADO_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "data" / "books" / name;
}

struct Entry {
  std::string title;
  size_t questions = 0;  // for an exercise
  bool exercise = false;
};

// Writes a node before its children, the same order as the rows of a fully expanded contents tree,
// so both lists can be compared index by index. A null title becomes "", as the contents show it.
void entriesOf(const Node& node, std::vector<Entry>& out) {
  out.push_back(
      {node.title.value_or(""), node.exercise ? node.exercise->questions.size() : 0, node.exercise.has_value()});
  for (const Node& child : node.children) entriesOf(child, out);
}

// The contents as the player lists them, each entry opened as the player
// opens it.
std::vector<Entry> openedEntries(const std::string& bytes) {
  std::stringbuf buffer(bytes, std::ios::in);
  ipstream is(&buffer);
  BookTree contents;
  EXPECT_TRUE(contents.loadFrom(is));
  std::vector<Entry> out;
  StoredOrder order;
  // rowCount() is asked again on every pass because expandRow() adds the children below the
  // current row. A count taken before the loop would miss the rows that appear later.
  for (int row = 0; row < contents.rowCount(); ++row) {
    // Every row shows once the tree is open all the way down.
    contents.expandRow(row);
    const BookTree::Node* node = contents.nodeAt(row);
    OpenedExercise opened = openExercise(is, node->data->filePos, contents.codePage());
    // A section opens without an exercise, so a null pointer here is the normal sign of one and
    // its question count stays 0.
    Entry entry{node->data->title.cstr(), 0, opened.exercise != nullptr};
    if (entry.exercise) {
      EXPECT_EQ(opened.title.cstr(), entry.title);
      // The cast to a reference throws if the exercise is not a list exercise, which fails the
      // test instead of leaving a null pointer.
      entry.questions = dynamic_cast<ListExBase&>(*opened.exercise).questionCount;
    }
    out.push_back(entry);
  }
  return out;
}

class SampleBookTest : public testing::TestWithParam<const char*> {};

TEST_P(SampleBookTest, BuildDumpBuildGivesTheSameBytes) {
  BuildResult first = buildBook(readFile(sample(GetParam())));
  ASSERT_EQ(first.failure, "");
  ASSERT_FALSE(first.bytes.empty());
  DumpResult dump = dumpBook(first.bytes);
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.note, "");
  // Bytes are compared, not sources: the dump may be worded differently from the sample as long as
  // it builds the same book.
  EXPECT_EQ(buildBook(dump.source).bytes, first.bytes);
}

TEST_P(SampleBookTest, EveryEntryOpensWithItsQuestions) {
  const std::string source = readFile(sample(GetParam()));
  Book book;
  checkBookSource(source, &book);
  std::vector<Entry> expected;
  entriesOf(book.root, expected);
  std::vector<Entry> opened = openedEntries(buildBook(source).bytes);
  // Has to stop the test, since the loop below uses one index for both lists.
  ASSERT_EQ(opened.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(opened[i].title, expected[i].title) << i;
    EXPECT_EQ(opened[i].exercise, expected[i].exercise) << expected[i].title;
    EXPECT_EQ(opened[i].questions, expected[i].questions) << expected[i].title;
  }
}

TEST(SampleBooks, TheBuildPutsThemIntoTheRunDirectoryUnderUpperCaseNames) {
  const char* runDir = std::getenv("ORVADO_RUN_DIR");
  ASSERT_NE(runDir, nullptr);
  for (const char* name : {"english", "francais", "polski"}) {
    std::string upper;
    // Shifts a letter from a-z to A-Z, so the names in the list must be lower-case ASCII; "polski"
    // becomes POLSKI.BK.
    for (const char* c = name; *c; ++c) upper += static_cast<char>(*c - 'a' + 'A');
    const std::string installed = readFile(std::filesystem::path(runDir) / (upper + ".BK"));
    EXPECT_EQ(installed, buildBook(readFile(sample(std::string(name) + ".book"))).bytes) << upper;
  }
}

// Book files are untrusted: a damaged byte anywhere, or a file cut short,
// is refused or dumped, never a crash.
TEST(SampleBooks, DamagedCopiesAreRefusedOrDumped) {
  const std::string bytes = buildBook(readFile(sample("francais.book"))).bytes;
  ASSERT_FALSE(bytes.empty());
  size_t refused = 0;
  // The step is odd, so the positions alternate between even and odd and both kinds of damage
  // below are used: 0, 7, 14 and so on.
  for (size_t at = 0; at < bytes.size(); at += 7) {
    std::string damaged = bytes;
    // At an odd position all bits flip, 0x41 becoming 0xBE; at an even one only the lowest does,
    // 0x41 becoming 0x40, a small change that is more likely to pass as a valid value.
    damaged[at] = static_cast<char>(damaged[at] ^ (at % 2 ? 0xFF : 0x01));
    DumpResult dump = dumpBook(damaged);
    // Compares two truth values: exactly one of error and source may be empty, so a refusal prints
    // no source and a dump carries no error.
    EXPECT_NE(dump.error.empty(), dump.source.empty()) << at;
    refused += !dump.error.empty();
    // The first `at` bytes, from an empty file upwards, are always short of the full book, so here
    // a refusal is the only right result.
    EXPECT_NE(dumpBook(bytes.substr(0, at)).error, "") << at;
  }
  EXPECT_GT(refused, 0u);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleBookTest, testing::Values("english.book", "francais.book", "polski.book"));

}  // namespace
}  // namespace booksource
