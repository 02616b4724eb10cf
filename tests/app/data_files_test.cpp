/*
 * Checks the order in which data folders are searched, which file wins, and the messages for a
 * file that is absent or unusable. The fixture builds a folder tree for each test and makes its
 * work folder the current one, because the search depends on the current folder and on an
 * environment variable. Both belong to the whole process, so TearDown leaves the tree and unsets
 * the variable.
 */
#include "app/data_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::current_path();
    root = fs::path(testing::TempDir()) / ("data-files-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(root);
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
  }
  void TearDown() override {
    ::unsetenv(datafiles::dataVariable);
    // Step out before deleting: otherwise the next SetUp would ask for a current folder that no
    // longer exists.
    fs::current_path(home);
    fs::remove_all(root);
  }
  fs::path home, root;
};

TEST_F(DataFilesTest, LooksInTheVariableTheCurrentFolderThenBesideAndAboveTheProgram) {
  // The link names the running test binary, so a binary in /x/bin gives /x/bin and /x/share/orvado
  // as the expected folders.
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> installed = {program.string(),
                                              (program / ".." / "share" / "orvado").lexically_normal().string()};
  ::setenv(datafiles::dataVariable, (root / "data").c_str(), 1);
  std::vector<std::string> dirs = datafiles::searchDirectories();
  // The indexes below need four entries, so a shorter list has to end the test here.
  ASSERT_GE(dirs.size(), 4u);
  EXPECT_EQ(dirs[0], (root / "data").string());
  EXPECT_EQ(dirs[1], (root / "work").string());
  EXPECT_EQ(dirs[2], installed[0]);
  EXPECT_EQ(dirs[3], installed[1]);
  // 13 is the length of "/share/orvado".
  EXPECT_EQ(dirs.back().substr(dirs.back().size() - 13), "/share/orvado") << "the configured data directory";

  ::setenv(datafiles::dataVariable, "", 1);  // an empty variable names nothing
  dirs = datafiles::searchDirectories();
  EXPECT_EQ(dirs[0], (root / "work").string());
  ::setenv(datafiles::dataVariable, (root / "work").c_str(), 1);  // each folder once
  // The variable now names the current folder too; the list must equal the one without it, not
  // hold the folder twice.
  EXPECT_EQ(datafiles::searchDirectories(), dirs);
}

TEST_F(DataFilesTest, TheFirstFolderHoldingTheFileAsAFileWins) {
  for (const char* dir : {"a", "b", "c"}) fs::create_directories(root / dir);
  // A folder with the right name in the first place searched must be passed over while a later
  // place holds a real file.
  fs::create_directory(root / "a" / "GFHINT.HNT");  // not a file
  std::ofstream(root / "b" / "GFHINT.HNT") << "b";
  std::ofstream(root / "c" / "GFHINT.HNT") << "c";
  datafiles::overrideSearchDirectories(
      std::vector<std::string>{(root / "a").string(), (root / "b").string(), (root / "c").string()});
  const datafiles::Found found = datafiles::find("GFHINT.HNT");
  EXPECT_EQ(found.path, (root / "b" / "GFHINT.HNT").string());
  // The list names all three folders, although the match is in the second.
  EXPECT_EQ(found.searched.size(), 3u);

  fs::create_directory(root / "c" / "GFHELP.HLP");  // found as nothing but a folder
  // With no regular file of that name in the three places, the folder is returned after all, so
  // that opening it can give the reason.
  EXPECT_EQ(datafiles::find("GFHELP.HLP").path, (root / "c" / "GFHELP.HLP").string())
      << "named for its reader to say why";
  fs::remove(root / "c" / "GFHELP.HLP");
  const datafiles::Found none = datafiles::find("GFHELP.HLP");
  EXPECT_EQ(none.path, "");
  EXPECT_EQ(datafiles::missingFileText("help file", "GFHELP.HLP", none, ""),
            "The help file GFHELP.HLP was not found in:\n" + (root / "a").string() + "\n" + (root / "b").string() +
                "\n" + (root / "c").string());
  EXPECT_EQ(datafiles::missingFileText("help file", "GFHINT.HNT", found, "permission denied"),
            "The help file GFHINT.HNT cannot be used: permission denied. It is in:\n" + (root / "b").string());
  // The override is not part of the fixture and outlives it, so it is cleared here for the tests
  // that follow.
  datafiles::overrideSearchDirectories(std::nullopt);
}

TEST_F(DataFilesTest, SampleBooksAreTheBooksFolderOfTheDataNotTheLearnersOwn) {
  fs::create_directories(root / "work" / "books");
  fs::create_directories(root / "data" / "books");
  ::setenv(datafiles::dataVariable, (root / "data").c_str(), 1);
  EXPECT_EQ(datafiles::sampleBooksDirectory(), (root / "data" / "books").string());
}

}  // namespace
