/*
 * Checks how file names are matched against wildcards, converted between UTF-8 and code page 437,
 * and listed from a directory. The matching and conversion tests work on strings alone. The
 * listing tests, apart from the one that reads "/", build a small tree under the temporary
 * directory, call readDirectory on it and compare the entries in order. DirectoryTest makes that
 * tree anew for each of its tests and removes it afterwards, so they can run in any order.
 */
#include "tv/file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(WildcardTest, MatchesNamesExactlyAndExtensionsWithoutCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Case is ignored just after the last dot: "*.tar.gz" takes "x.tar.GZ" but not "x.TAR.gz". "*.*"
  // also takes a name without a dot, and "*." matches such a name too. The row of stars would take
  // very long in a matcher that tries every way of sharing the letters among them.
  const Case cases[] = {
      {"*.BK", "book.BK", true},
      {"*.BK", "book.bk", true},
      {"*.BK", "book.Bk", true},
      {"*.BK", "book.bkx", false},
      {"*.BK", "book", false},
      {"*.*", "README", true},
      {"*", "a.b.c", true},
      {"B*.BK", "book.BK", false},
      {"b?ok.*", "book.txt", true},
      {"*.tar.gz", "x.tar.GZ", true},
      {"*.tar.gz", "x.TAR.gz", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"*.", "noext", true},
      {"**********x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  EXPECT_TRUE(hasWildcard("a?"));
  EXPECT_FALSE(hasWildcard("plain.bk"));
}

// cp437Name gives nothing when a single character cannot be converted, while cp437Display puts '?'
// in its place and always has something to show. The snowman tells the two reasons apart: it is
// valid UTF-8 but has no glyph in the page.
TEST(Cp437NameTest, ConvertsShowableNamesAndRefusesTheRest) {
  EXPECT_EQ(cp437Name("plain.BK"), "plain.BK");
  EXPECT_EQ(cp437Name("caf\xC3\xA9"), "caf\x82");          // é
  EXPECT_EQ(cp437Name("bad\xFFname"), std::nullopt);       // not UTF-8
  EXPECT_EQ(cp437Name("cut\xC3"), std::nullopt);           // truncated sequence
  EXPECT_EQ(cp437Name("over\xC0\xAF"), std::nullopt);      // overlong
  EXPECT_EQ(cp437Name("snow\xE2\x98\x83"), std::nullopt);  // no such glyph
  EXPECT_EQ(cp437Name("tab\tname"), std::nullopt);
  EXPECT_EQ(cp437Display("bad\xFFname"), "bad?name");
  EXPECT_EQ(cp437Display("snow\xE2\x98\x83"), "snow?");
  EXPECT_TRUE(isUtf8("snow\xE2\x98\x83"));
  EXPECT_FALSE(isUtf8("bad\xFFname"));
  EXPECT_EQ(cp437PathDisplay("/books/caf\xC3\xA9.BK", 40), "/books/caf\x82.BK");
  // Too long for 12 cells, so the end of the path is kept: three dots and the last nine
  // characters.
  EXPECT_EQ(cp437PathDisplay("/a/long/way/to/caf\xC3\xA9.BK", 12), "...o/caf\x82.BK");
  EXPECT_EQ(pathFromCp437("caf\x82").string(), "caf\xC3\xA9");
}

class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test a directory of its own, even when several
    // run at once.
    root = fs::temp_directory_path() / ("orvado-dir-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    fs::create_directories(root / "Alpha");
    for (const char* name : {"b.bk", "a.BK", "c.txt", ".hidden.BK", "bad\xFF.BK"})
      std::ofstream(root / name) << "12345";
    // A link whose target does not exist: its name matches "*.BK", yet the listings below must
    // leave it out.
    fs::create_symlink(root / "missing", root / "broken.BK");
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes all permissions from "sub", and remove_all has to read a directory before
    // deleting it, so they are given back first.
    fs::permissions(root / "sub", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  static std::vector<std::string> names(const TDirectoryListing& l) {
    std::vector<std::string> v;
    for (const auto& e : l.entries) v.push_back(e.shown);
    return v;
  }
  fs::path root;
};

TEST_F(DirectoryTest, ListsMatchingFilesThenDirectoriesThenTheParent) {
  const TDirectoryListing l = readDirectory(root, "*.BK");
  // The hidden file, the name that is not UTF-8 and the broken link all end in .BK and are absent.
  EXPECT_EQ(names(l), (std::vector<std::string>{"a.BK", "b.bk", "Alpha", "sub", ".."}));
  EXPECT_TRUE(l.error.empty());
  EXPECT_EQ(l.entries[0].size, 5u);
  EXPECT_GT(l.entries[0].time, 0);
  EXPECT_TRUE(l.entries[2].directory);
  // Three files, two directories and the parent make six; readSubdirectories counts the two
  // directories without the parent.
  EXPECT_EQ(names(readDirectory(root, "*.*")).size(), 6u);
  EXPECT_EQ(readSubdirectories(root).size(), 2u);
}

TEST_F(DirectoryTest, AnUnreadableDirectoryIsEmptyWithTheReason) {
  const TDirectoryListing missing = readDirectory(root / "nowhere", "*.*");
  EXPECT_FALSE(missing.error.empty());
  // The parent entry is there even when reading fails, which leaves a way out of the directory.
  EXPECT_EQ(names(missing), std::vector<std::string>{".."});
  // Root can read the directory whatever its mode, so the second half would fail there; the checks
  // above have already run.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::permissions(root / "sub", fs::perms::none);
  const TDirectoryListing locked = readDirectory(root / "sub", "*.*");
  EXPECT_NE(locked.error.find("ermission"), std::string::npos) << locked.error;
}

TEST(RootDirectoryTest, HasNoParentEntry) {
  for (const auto& e : readDirectory("/", "*.*").entries) EXPECT_NE(e.name, "..");
}

}  // namespace

namespace {

// Listed by their letters: an accented letter beside its plain one, case
// aside, and names of another script after the Latin ones.
TEST(FileSearch, NamesAreListedInTheOrderOfTheirLetters) {
  const fs::path dir = fs::temp_directory_path() / ("ofs-order-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name :
       {"Zebra.BK", "\u0141\u00F3d\u017A.BK", "lody.BK", "l\u00F3dka.BK", "\u0420\u0443\u0441.BK", "apple.BK"})
    std::ofstream(dir / name) << "x";
  std::vector<std::string> names;
  for (const TSearchRec& r : readDirectory(dir, "*.BK").entries)
    if (!r.directory) names.push_back(r.name);
  // Compared as plain letters, "lodka", "lody" and "lodz" part at the fourth: k, y, z. Byte order
  // would instead put "Zebra" first, as capitals precede small letters, and "Łódź" after all the
  // plain names.
  EXPECT_EQ(names, (std::vector<std::string>{"apple.BK", "l\u00F3dka.BK", "lody.BK", "\u0141\u00F3d\u017A.BK",
                                             "Zebra.BK", "\u0420\u0443\u0441.BK"}));
  fs::remove_all(dir);
}

}  // namespace
