// The files the tools are given, as a careless or hostile user gives them:
// the input as the output, devices, pipes, directories, huge and empty
// files. Every tool refuses at once, says why with the user's own path,
// and leaves what it was given as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own per test: CTest runs the tests in parallel.
fs::path testDir() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = fs::path(testing::TempDir()) / ("toolfiles." + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string fifo(const fs::path& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return path.string();
}

// A tool that reads one source and writes one file; %IN% and %OUT% stand
// for the two paths.
struct Compiler {
  const char* name;
  std::string program;
  std::string arguments;
  std::string source;  // a valid source
};

void PrintTo(const Compiler& c, std::ostream* os) { *os << c.name; }

std::string replaced(std::string text, const std::string& in, const std::string& out) {
  text.replace(text.find("%IN%"), 4, in);
  text.replace(text.find("%OUT%"), 5, out);
  return text;
}

const Compiler kCompilers[] = {
    {"book", ORVADO_BOOK_TOOL, "build %IN% -o %OUT%", "# B\n## Gap Fill: G\n- A *b*.\n"},
    {"import", ORVADO_BOOK_TOOL, "import %IN% -o %OUT%", "We {=went ~goed} home.\n"},
    {"help", ORVADO_HELPC_TOOL, "%IN% %OUT%", ".topic Contents=1\nSome help.\n"},
    {"hints", ORVADO_HINTS_TOOL, "%IN% %OUT%", "hcOKButton Accept\n"},
};

class ToolFiles : public testing::TestWithParam<Compiler> {
 protected:
  ToolRun run(const std::string& in, const std::string& out) {
    return runProgram(GetParam().program, replaced(GetParam().arguments, in, out));
  }
};

TEST_P(ToolFiles, TheInputIsNeverTheOutput) {
  fs::path dir = testDir();
  std::string source = write(dir / "same", GetParam().source);
  ToolRun same = run(source, source);
  EXPECT_NE(same.status, 0);
  EXPECT_NE(same.output.find("cannot write " + source + ": it is the input file"), std::string::npos) << same.output;
  EXPECT_EQ(read(source), GetParam().source);

  // Another name for the same file is the same file.
  fs::create_symlink(source, dir / "link");
  ToolRun linked = run(source, (dir / "link").string());
  EXPECT_NE(linked.status, 0);
  EXPECT_NE(linked.output.find("it is the input file"), std::string::npos) << linked.output;
  EXPECT_EQ(read(source), GetParam().source);
}

TEST_P(ToolFiles, AnOutputThatIsNotARegularFileIsLeftAlone) {
  fs::path dir = testDir();
  std::string source = write(dir / "source", GetParam().source);
  std::string pipe = fifo(dir / "pipe");
  ToolRun toPipe = run(source, pipe);
  EXPECT_NE(toPipe.status, 0);
  EXPECT_NE(toPipe.output.find("cannot write " + pipe + ": it is a named pipe, not a file"), std::string::npos)
      << toPipe.output;
  EXPECT_TRUE(fs::is_fifo(pipe));

  fs::create_directory(dir / "folder");
  ToolRun toFolder = run(source, (dir / "folder").string());
  EXPECT_NE(toFolder.status, 0);
  EXPECT_NE(toFolder.output.find(": it is a directory\n"), std::string::npos) << toFolder.output;
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_P(ToolFiles, AFailedWriteNamesThePathTheUserGave) {
  fs::path dir = testDir();
  std::string source = write(dir / "source", GetParam().source);
  const std::string output = (dir / "missing" / "out").string();
  ToolRun missing = run(source, output);
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(missing.output.find(".tmp"), std::string::npos) << missing.output;
  EXPECT_NE(missing.output.find("cannot write " + output + ": its folder does not exist"), std::string::npos)
      << missing.output;
}

TEST_P(ToolFiles, AWrittenFileLeavesNothingElseBehind) {
  fs::path dir = testDir();
  std::string source = write(dir / "source", GetParam().source);
  write(dir / "out", "old");
  ToolRun done = run(source, (dir / "out").string());
  EXPECT_EQ(done.status, 0) << done.output;
  EXPECT_NE(read(dir / "out"), "old");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_P(ToolFiles, AHugeSourceIsRefusedByItsSizeAlone) {
  fs::path dir = testDir();
  const std::string huge = write(dir / "huge", "");
  fs::resize_file(huge, 1'000'000'000);  // sparse: nothing is stored
  ToolRun refused = run(huge, (dir / "out").string());
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.output.find("cannot read " + huge + ": it is 1 GB; a "), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find(" is at most "), std::string::npos) << refused.output;
}

// The help file and the header named alike would write the header over the
// help file: refused before either is written, however the name is spelt.
TEST(ToolFiles, TheHelpCompilerRefusesOneFileForTheHelpAndTheHeader) {
  fs::path dir = testDir();
  const std::string source = write(dir / "help.txt", ".topic Contents=1\nSome help.\n");
  for (const std::string& header : {(dir / "X.HLP").string(), (dir / "." / "X.HLP").string()}) {
    SCOPED_TRACE(header);
    ToolRun same = runProgram(ORVADO_HELPC_TOOL, source + " " + (dir / "X.HLP").string() + " " + header);
    EXPECT_EQ(same.status, 1);
    EXPECT_NE(same.output.find("cannot write " + header + ": it is the help file too"), std::string::npos)
        << same.output;
    EXPECT_FALSE(fs::exists(dir / "X.HLP"));
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolFiles, testing::ValuesIn(kCompilers),
                         [](const testing::TestParamInfo<Compiler>& info) { return std::string(info.param.name); });

// An empty source is named as such: a book source is an error, the help and
// the hints a warning, because their files may well be empty for a while.
TEST(ToolFiles, AnEmptySourceSaysItIsEmpty) {
  fs::path dir = testDir();
  std::string empty = write(dir / "empty", "");
  ToolRun book = runProgram(ORVADO_BOOK_TOOL, "check " + empty);
  EXPECT_EQ(book.status, 1);
  EXPECT_EQ(book.output, empty +
                             ":1:1: error: the book is empty: it starts with its title, a line such as "
                             "\"# English Grammar\"\n" +
                             empty + ": 1 error\n");
  ToolRun help = runProgram(ORVADO_HELPC_TOOL, empty + " " + (dir / "H.HLP").string());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output, empty + ": warning: the source has no topics: the help file will show none\n");
  ToolRun hints = runProgram(ORVADO_HINTS_TOOL, empty + " " + (dir / "H.HNT").string());
  EXPECT_EQ(hints.status, 0);
  EXPECT_EQ(hints.output, empty + ": warning: the source has no hints: the status line will show none\n");
}

// The sanitizers reserve more address space than the limit below leaves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// With too little memory for its input a tool says so and ends; it never
// aborts on the allocation that failed.
TEST(ToolFiles, TooLittleMemoryEndsWithAMessage) {
  if (kSanitized) GTEST_SKIP() << "the address limit would stop the sanitizers themselves";
  fs::path dir = testDir();
  std::string big = write(dir / "big.book", "");
  fs::resize_file(big, 60'000'000);  // within the limit of a source, beyond the memory given
  ToolRun check = runProgram("ulimit -v 50000;", std::string(ORVADO_BOOK_TOOL) + " check " + big);
  EXPECT_EQ(check.status, 2);
  EXPECT_EQ(check.output, "orvado-book: cannot read " + big + ": there is not enough memory to read it\n");
}

// dump and hints --list read books and hint files, which are as untrusted.
TEST(ToolFiles, ABookIsReadOnlyAsFarAsItsLengthSays) {
  fs::path dir = testDir();
  // A book's first four bytes give its length; a book whose length is not
  // the file's is refused before the rest is read, and a file larger than
  // any book by its size alone.
  std::string sparse = write(dir / "SPARSE.BK", "");
  fs::resize_file(sparse, 1'000'000'000);
  ToolRun dumpSparse = runProgram(ORVADO_BOOK_TOOL, "dump " + sparse);
  EXPECT_EQ(dumpSparse.status, 2);
  EXPECT_EQ(dumpSparse.output, "orvado-book: cannot read " + sparse + ": it is 1 GB; a book file is at most 256 MB\n");
  std::string shortLength = write(dir / "SHORT.BK", std::string("\x10\0\0\0", 4) + std::string(100000, 'x'));
  ToolRun dumpShort = runProgram(ORVADO_BOOK_TOOL, "dump " + shortLength);
  EXPECT_EQ(dumpShort.status, 1);
  EXPECT_EQ(dumpShort.output,
            shortLength + ": it is not a book: its length field says 16, the file has 100004 bytes\n");
}

}  // namespace
