// orvado-book build and dump as a teacher runs them: files, words and exit
// statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/tool_run.h"

namespace {

ToolRun runTool(const std::string& arguments) { return runProgram(ORVADO_BOOK_TOOL, arguments); }

// A folder of its own per test: CTest runs the tests in parallel.
std::filesystem::path testDir() {
  // The test info exists just while a test runs, so call this from a test body. The suite name
  // isn't part of the folder, so tests sharing the "bookc." prefix need distinct names.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / (std::string("bookc.") + test->name());
  // Clears what an earlier run left behind; otherwise the file count further down could include
  // stale files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string write(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the tool is started on the file.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// Binary mode keeps the bytes unchanged for comparing and patching. A file that cannot be opened
// comes back as an empty string.
std::string read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(OrvadoBookBuild, BuildsQuietlyAndDumpPrintsTheSource) {
  std::filesystem::path dir = testDir();
  std::string source = write(dir / "b.book", "# B\n## Gap Fill: G\n- A *b*.\n");
  ToolRun build = runTool("build " + source + " -o " + (dir / "B.BK").string());
  EXPECT_EQ(build.status, 0);
  EXPECT_EQ(build.output, "");
  EXPECT_EQ(std::filesystem::directory_iterator(dir)->path().extension() == ".tmp", false);
  ToolRun dump = runTool("dump " + (dir / "B.BK").string());
  EXPECT_EQ(dump.status, 0);
  // Dump prints its own layout, with blank lines between the parts that the source above lacks.
  EXPECT_EQ(dump.output, "# B\n\n## Gap Fill: G\n\n- A *b*.\n");
}

TEST(OrvadoBookBuild, ASourceWithErrorsLeavesTheOldBookAsItWas) {
  std::filesystem::path dir = testDir();
  std::string book = write(dir / "B.BK", "old book");
  std::string source = write(dir / "b.book", "# B\n## Gap Fill: G\n");
  ToolRun build = runTool("build " + source + " -o " + book);
  EXPECT_EQ(build.status, 1);
  // The error points at 2:1, the heading of the empty exercise.
  EXPECT_EQ(build.output,
            source + ":2:1: error: the exercise has no questions, so the learner would open an empty window\n" +
                source + ": no book written\n");
  EXPECT_EQ(read(book), "old book");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  // Exactly the old book and the source remain, so the failed build left no extra file.
  EXPECT_EQ(files, 2u);
}

TEST(OrvadoBookBuild, DumpOfAFileThatIsNoBookSaysSo) {
  std::filesystem::path dir = testDir();
  std::string path = write(dir / "X.BK",
                           "\x08\x00\x00\x00"
                           "abcd");
  ToolRun dump = runTool("dump " + path);
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.output.find(path + ": it is not a book"), std::string::npos) << dump.output;
  // Status 2 tells a file that can't be opened from status 1 for one whose content is no book.
  EXPECT_EQ(runTool("dump " + (dir / "missing.BK").string()).status, 2);
}

// As the player opens the sound exercises of a book and refuses only the
// damaged ones, dump prints the sound ones and names the others.
TEST(OrvadoBookBuild, DumpOfAPartlyDamagedBookPrintsTheSoundExercises) {
  std::filesystem::path dir = testDir();
  std::string source = write(dir / "b.book", "# B\n## Gap Fill: Sound\n- A *b*.\n## Gap Fill: Broken\n- C *d*.\n");
  const std::string book = (dir / "B.BK").string();
  ASSERT_EQ(runTool("build " + source + " -o " + book).status, 0);
  std::string bytes = read(book);
  const std::string data = "GFllData";  // the second exercise's question data, renamed to a class nobody knows
  // The name occurs in the first exercise too, so the second search starts one byte past the first
  // hit.
  const size_t second = bytes.find(data, bytes.find(data) + 1);
  ASSERT_NE(second, std::string::npos);
  // The replacement has the same length, so nothing after it shifts and the damage is confined to
  // the class name.
  bytes.replace(second, data.size(), "GFllDat?");
  write(book, bytes);
  ToolRun dump = runTool("dump " + book);
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.output.find("## Gap Fill: Sound\n\n- A *b*.\n"), std::string::npos) << dump.output;
  // The newline matters: the report on the left-out block also contains "Broken", but followed by
  // a quote, so this matches a printed heading alone.
  EXPECT_EQ(dump.output.find("Broken\n"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find(book + ": left out: the block \"Broken\" at offset "), std::string::npos) << dump.output;
}

}  // namespace
