#include "app/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/xdg_dirs.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    std::string pattern = (fs::temp_directory_path() / "orvado-prefs-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    file = root / "config" / "orvado" / "orvado.conf";
  }
  ~PreferencesTest() override { fs::remove_all(root); }
  void write(const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string read() {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root;
  fs::path file;
};

struct FileCase {
  const char* name;
  std::string text;
  bool keep;
  bool problem;
};

TEST_F(PreferencesTest, ReadsNameValueLinesAndFallsBackToTheDefaultsWithAProblemToShow) {
  const FileCase cases[] = {
      {"yes", "keep answers = yes\n", true, false},
      {"case and blanks", "  Keep   Answers=YES  \r\n", true, false},
      {"no", "keep answers = no\n", false, false},
      {"on and off", "keep answers = on\n", true, false},
      {"comments and blank lines", "# mine\n\nkeep answers = true\n", true, false},
      {"the last line wins", "keep answers = yes\nkeep answers = no\n", false, false},
      {"unknown names are not a problem", "colour = blue\nkeep answers = 1\n", true, false},
      {"a value not understood", "keep answers = perhaps\n", false, true},
      {"a line without =", "keep answers\n", false, true},
      {"one bad line voids the file", "keep answers = yes\n= yes\n", false, true},
      {"not a text file", std::string("keep answers = yes\n\0", 20), false, true},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.text);
    PreferencesFile prefs(file);
    prefs.load();
    EXPECT_EQ(prefs.values().keepAnswers, c.keep);
    EXPECT_EQ(!prefs.problem().empty(), c.problem) << prefs.problem();
  }
}

struct NameCase {
  const char* name;
  std::string text;
  std::string learner;
  bool problem;
};

TEST_F(PreferencesTest, TheNameIsTheLearnersOwnTextOnOneLine) {
  const NameCase cases[] = {
      {"letters of any language", "name = \xC5\x81ucja Nowak\n", "\xC5\x81ucja Nowak", false},
      {"blanks around it go, case stays", "Name   =   Anna de Vries  \n", "Anna de Vries", false},
      {"an empty name", "name =\n", "", false},
      {"no UTF-8", "name = \xFF\xFE\n", "", true},
      {"too long", "name = " + std::string(101, 'a') + "\n", "", true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.text);
    PreferencesFile prefs(file);
    prefs.load();
    EXPECT_EQ(prefs.values().name, c.learner);
    EXPECT_EQ(!prefs.problem().empty(), c.problem) << prefs.problem();
  }
}

TEST_F(PreferencesTest, SavingANameReplacesItsLineOrAddsOne) {
  write("# mine\nname = Ana\nkeep answers = no\n");
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_EQ(prefs.save(Preferences{false, "Anna"}), "");
  EXPECT_EQ(read(), "# mine\nname = Anna\nkeep answers = no\n");
  write("keep answers = yes\n");
  prefs.load();
  EXPECT_EQ(prefs.save(Preferences{true, "\xC5\x81ucja"}), "");
  EXPECT_EQ(read(), "keep answers = yes\nname = \xC5\x81ucja\n");
  EXPECT_EQ(prefs.values().name, "\xC5\x81ucja");
}

TEST_F(PreferencesTest, AMissingFileGivesTheDefaultsQuietlyAndSavingMakesPrivateFolders) {
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_FALSE(prefs.values().keepAnswers);
  EXPECT_TRUE(prefs.problem().empty());
  EXPECT_FALSE(fs::exists(file));

  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  EXPECT_EQ(read(), "# Orvado preferences\nkeep answers = yes\n");
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(file.parent_path().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(prefs.values().keepAnswers);
}

TEST_F(PreferencesTest, SavingKeepsOtherLinesAndTurnsLinesItDoesNotUnderstandIntoComments) {
  write("# mine\ncolour = blue\nkeep answers = no\nwhat is this\n");
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_TRUE(prefs.holdsMisunderstoodLines());
  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  EXPECT_EQ(read(), "# mine\ncolour = blue\nkeep answers = yes\n# not understood: what is this\n");
  EXPECT_TRUE(prefs.problem().empty());
}

TEST_F(PreferencesTest, AFileThatCouldNotBeReadIsNeverReplaced) {
  fs::create_directories(file);  // a folder where the file should be
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_NE(prefs.problem().find("could not be read"), std::string::npos);
  EXPECT_NE(prefs.save(Preferences{true, {}}), "");
  EXPECT_TRUE(fs::is_directory(file));
}

// Opening a named pipe for reading would wait for a writer that never comes.
TEST_F(PreferencesTest, ANamedPipeInsteadOfTheFileIsRefusedAtOnce) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_NE(prefs.problem().find("could not be read: it is a named pipe"), std::string::npos);
  EXPECT_EQ(prefs.values(), Preferences{});
}

TEST_F(PreferencesTest, TheFoldersFollowTheXdgVariablesAndIgnoreRelativeOnes) {
  ::setenv("HOME", "/home/learner", 1);
  ::setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
  ::setenv("XDG_STATE_HOME", "relative", 1);
  EXPECT_EQ(orvadoConfigDir(), fs::path("/tmp/conf/orvado"));
  EXPECT_EQ(orvadoStateDir(), fs::path("/home/learner/.local/state/orvado"));
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(orvadoConfigDir(), fs::path("/home/learner/.config/orvado"));
  EXPECT_EQ(PreferencesFile::defaultPath(), fs::path("/home/learner/.config/orvado/orvado.conf"));
}

}  // namespace
