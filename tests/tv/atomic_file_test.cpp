// Replacing a file whole: what a reader sees, what is left beside it after
// a run that stopped half way, and where it refuses to write.
#include "tv/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "atomic_file_calls.h"

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  AtomicFile() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps two builds' runs of a test apart.
    dir = fs::path(testing::TempDir()) / ("atomic." + std::to_string(::getpid()) + "." + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~AtomicFile() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir;
};

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(AtomicFile, ANewFileGetsItsModeAReplacedOneKeepsItsOwnAndNothingIsLeftBeside) {
  const fs::path file = dir / "kept";
  ASSERT_EQ(replaceFileAtomically(file, "first", 0600), "");
  EXPECT_EQ(read(file), "first");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(replaceFileAtomically(file, "second", 0600), "");
  EXPECT_EQ(read(file), "second");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), std::vector<std::string>{"kept"});
}

// Contents written bit by bit: the filler may go back over what it wrote
// and read it; a filler that gives up leaves the old file and nothing
// beside it, and its reason is the save's.
TEST_F(AtomicFile, AFillerWritesGoesBackAndReadsOrLeavesTheOldFile) {
  const fs::path file = dir / "book";
  write(file, "old");
  const auto filled = replaceFileAtomically(
      file,
      [](int fd) -> std::string {
        if (::write(fd, "xxxx-tail", 9) != 9 || ::pwrite(fd, "head", 4, 0) != 4) return "no write";
        char back[9] = {};
        if (::pread(fd, back, sizeof back, 0) != 9) return "no read";
        return std::string(back, 9) == "head-tail" ? "" : "read back wrong";
      },
      0600);
  EXPECT_EQ(filled, "");
  EXPECT_EQ(read(file), "head-tail");
  EXPECT_EQ(
      replaceFileAtomically(
          file, [](int fd) { return ::write(fd, "half", 4) == 4 ? "the source gave no book" : "no write"; }, 0600),
      "the source gave no book");
  EXPECT_EQ(read(file), "head-tail");
  EXPECT_EQ(names(), std::vector<std::string>{"book"});
}

// A kill between naming the temporary and renaming it leaves the
// temporary; an earlier process of the same number left one too. Neither
// may make a save fail, and neither stays; a temporary of a program that
// still runs is its own business.
// Both ways: with a file written unnamed first, and where a file system
// makes the temporary named from the start.
TEST_F(AtomicFile, TemporariesLeftByProgramsThatStoppedHalfWayAreRemovedAndDoNotStopASave) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed first" : "named from the start");
    atomiccalls::refuseNamingUnnamedFiles(!unnamed);
    const fs::path file = dir / "kept";
    write(file, "old");
    write(temporaryFileFor(file, ::getpid()), "half");
    write(temporaryFileFor(file, endedProcess()), "half");
    write(temporaryFileFor(file, ::getppid()), "still being written");
    write(dir / "kept.new-notanumber", "not ours");
    EXPECT_EQ(replaceFileAtomically(file, "new"), "");
    atomiccalls::refuseNamingUnnamedFiles(false);
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(names(),
              (std::vector<std::string>{"kept", "kept.new-" + std::to_string(::getppid()), "kept.new-notanumber"}));
    fs::remove(temporaryFileFor(file, ::getppid()));
  }
}

TEST_F(AtomicFile, TheBytesAreOnTheDiskBeforeTheRenameAndTheRenameAfterIt) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed first" : "named from the start");
    const fs::path file = dir / "kept";
    const std::string bytes(10000, 'x');
    atomiccalls::refuseNamingUnnamedFiles(!unnamed);
    atomiccalls::start();
    EXPECT_EQ(replaceFileAtomically(file, bytes), "");
    const std::vector<atomiccalls::Call> calls = atomiccalls::stop();
    atomiccalls::refuseNamingUnnamedFiles(false);
    std::string order;
    for (const atomiccalls::Call& c : calls) {
      if (c.kind == atomiccalls::Kind::fsyncFile && c.size == bytes.size()) order += "F";
      if (c.kind == atomiccalls::Kind::renameOver && c.target == file) order += "R";
      if (c.kind == atomiccalls::Kind::fsyncFolder) order += "D";
    }
    // Where the unnamed file cannot be named, it was written in vain first.
    EXPECT_TRUE(std::regex_match(order, std::regex("F+RD")))
        << order << ": the file whole on the disk, renamed, then the folder on the disk";
  }
}

// Root gives a file of its own away; anyone else finds one of root's.
void linkToForeignFile(const fs::path& dir, const fs::path& file) {
  const fs::path foreign = dir / ".." / (dir.filename().string() + ".foreign");
  std::ofstream(foreign) << "someone else's";
  if (::chown(foreign.c_str(), 65534, 65534) == 0) fs::create_symlink(foreign, file);
  else fs::create_symlink("/etc/passwd", file);
}

struct Refusal {
  const char* what;
  void (*make)(const fs::path& dir, const fs::path& file);
  const char* reason;
};

const Refusal refusals[] = {
    {"a named pipe", [](const fs::path&, const fs::path& file) { ::mkfifo(file.c_str(), 0600); },
     "it is a named pipe, not a file"},
    {"a folder", [](const fs::path&, const fs::path& file) { fs::create_directory(file); }, "it is a directory"},
    {"a link to a device", [](const fs::path&, const fs::path& file) { fs::create_symlink("/dev/null", file); },
     "it is a link to something that is not a file"},
    {"a link to a file that is not the user's",
     [](const fs::path& dir, const fs::path& file) { linkToForeignFile(dir, file); },
     "it is a link to a file that is not yours"},
    {"a link to nothing", [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "gone", file); },
     "it is a link to a file that does not exist"},
};

TEST_F(AtomicFile, WhatIsNotARegularFileOrALinkToOneOfTheUsersOwnIsRefusedAndLeftAsItWas) {
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const fs::path file = dir / "target";
    fs::remove_all(file);
    r.make(dir, file);
    const fs::file_status before = fs::symlink_status(file);
    EXPECT_EQ(replaceFileAtomically(file, "text"), r.reason);
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << "left as it was";
    EXPECT_EQ(names(), std::vector<std::string>{"target"}) << "nothing beside it";
  }
}

TEST_F(AtomicFile, ALinkToTheUsersOwnFileIsWrittenThroughAndStaysALink) {
  const fs::path real = dir / "real";
  const fs::path link = dir / "link";
  write(real, "old");
  fs::create_symlink("real", link);
  ASSERT_EQ(replaceFileAtomically(link, "new"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(real), "new");
  EXPECT_EQ(names(), (std::vector<std::string>{"link", "real"}));
}

TEST_F(AtomicFile, AFailedSaveSaysWhyInTheWordsOfTheReaders) {
  EXPECT_EQ(replaceFileAtomically(dir / "missing" / "kept", "text"), "its folder does not exist");
}

}  // namespace
