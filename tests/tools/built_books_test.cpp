// Every book source the project ships or feeds its fuzzers, and every GIFT
// quiz it imports, builds to the same bytes as the book files kept in
// built_books/: a teacher who builds an old source again gets the very book
// learners already have (their kept answers are keyed by the book's bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVADO_SOURCE_DIR;
const fs::path kFixtures = kSourceDir / "tests" / "tools" / "built_books";

std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

fs::path testDir() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(testing::TempDir()) / (std::string("built.") + test->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<fs::path> filesIn(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.path().extension() == extension) found.push_back(e.path());
  return found;
}

ToolRun runTool(const std::string& arguments) { return runProgram(ORVADO_BOOK_TOOL, arguments); }

// The book `source` builds to, or "" when it builds none.
std::string built(const fs::path& source, const fs::path& dir) {
  const fs::path book = dir / (source.stem().string() + ".BK");
  ToolRun run = runTool("build " + source.string() + " -o " + book.string());
  return run.status == 0 ? read(book) : std::string();
}

TEST(BuiltBooks, EveryBookSourceBuildsToTheBytesItAlwaysHad) {
  const fs::path dir = testDir();
  std::vector<fs::path> sources = filesIn(kSourceDir / "data" / "books", ".book");
  for (const fs::path& p : filesIn(kSourceDir / "fuzz" / "corpus" / "book_source_fuzz", ".book")) sources.push_back(p);
  for (const fs::path& p : filesIn(kSourceDir / "tests" / "tools" / "books", ".book")) sources.push_back(p);
  ASSERT_GE(sources.size(), 7u);
  for (const fs::path& source : sources) {
    const fs::path fixture = kFixtures / (source.stem().string() + ".BK");
    ASSERT_TRUE(fs::exists(fixture)) << source << " has no book kept in " << kFixtures;
    EXPECT_TRUE(built(source, dir) == read(fixture)) << source << " no longer builds to " << fixture;
  }
}

// An imported quiz gives the same source and the same book; the quizzes
// that cannot be imported have neither kept. (typo.gift's euro sign, which
// code page 437 lacks, became '?' until books had code pages; it is kept
// now, in a book of code page 1252.)
TEST(BuiltBooks, EveryImportedQuizGivesTheSourceAndBookItAlwaysGave) {
  const fs::path dir = testDir();
  std::vector<fs::path> quizzes = filesIn(kSourceDir / "fuzz" / "corpus" / "gift_import_fuzz", ".gift");
  for (const fs::path& p : filesIn(kSourceDir / "tests" / "tools" / "gift", ".gift")) quizzes.push_back(p);
  ASSERT_GE(quizzes.size(), 20u);
  for (const fs::path& quiz : quizzes) {
    const std::string name = quiz.filename().string();
    const fs::path source = dir / (name + ".book");
    const bool imported = runTool("import " + quiz.string() + " -o " + source.string()).status == 0;
    const fs::path keptSource = kFixtures / (name + ".book");
    EXPECT_EQ(imported, fs::exists(keptSource)) << quiz;
    if (!imported || !fs::exists(keptSource)) continue;
    EXPECT_EQ(read(source), read(keptSource)) << quiz;
    EXPECT_TRUE(built(source, dir) == read(kFixtures / (name + ".BK"))) << quiz << " no longer builds as it did";
  }
}

}  // namespace
