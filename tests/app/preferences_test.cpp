/*
 * Checks how preferences are read, saved and refused, using real files in a temporary folder. A
 * typical test writes a text, loads it, compares values() and problem(), then saves and compares
 * the bytes on disk. An empty problem, or an empty text returned by save, means success; otherwise
 * the text gives the reason. Each PreferencesFile is loaded before it is saved, since a save
 * carries the existing lines over. The last tests change HOME and the XDG variables, which belong
 * to the whole process and decide the default paths.
 */
#include "app/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/answer_store.h"
#include "app/xdg_dirs.h"
#include "tv/regular_file_buffer.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable string, and
    // root can be set only after the call.
    std::string pattern = (fs::temp_directory_path() / "orvado-prefs-XXXXXX").string();
    // A constructor cannot use ASSERT, which returns from the function it is in.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // Only the path is set here. The folders above it are left out so that a test can begin
    // without them; write() makes them when needed.
    file = root / "config" / "orvado" / "orvado.conf";
  }
  ~PreferencesTest() override { fs::remove_all(root); }
  void write(const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Returns the exact bytes, carriage returns included. A file that cannot be opened gives an
  // empty text.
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
  // Whether problem() should hold a text after loading.
  bool problem;
};

TEST_F(PreferencesTest, ReadsNameValueLinesAndFallsBackToTheDefaultsWithAProblemToShow) {
  // A problem brings the defaults back even when a good line came first: "keep answers = yes"
  // followed by "= yes" gives false. A line with an unknown name is accepted, while a line without
  // = is not. The last text is built with its length, 19 characters and the zero byte, because a
  // plain literal would end before that byte.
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
    // A new object for each case, so no value or problem carries over from the one before.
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
  // Unlike the yes and no values, a name keeps its case and the blanks inside it; only those
  // around it go. Nothing after the = is a valid empty name. The bytes FF and FE never occur in
  // UTF-8, and 101 letters are more than a name may have.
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
  // The new name stands where the old one stood, with the comment above and the other preference
  // below untouched.
  EXPECT_EQ(read(), "# mine\nname = Anna\nkeep answers = no\n");
  // The same object loads a different file, so the lines of the first must not turn up in the
  // second save. With no name line to replace, one is added at the end.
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
  // Loading alone creates nothing; the file appears with the first save.
  EXPECT_FALSE(fs::exists(file));

  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  // The new file gets a heading and the one preference that differs from its default. The empty
  // name is not written.
  EXPECT_EQ(read(), "# Orvado preferences\nkeep answers = yes\n");
  // Both folders were missing, so both were made by the save and both must be open to their owner
  // only.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(file.parent_path().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(prefs.values().keepAnswers);
}

TEST_F(PreferencesTest, SavingKeepsOtherLinesAndTurnsLinesItDoesNotUnderstandIntoComments) {
  write("# mine\ncolour = blue\nkeep answers = no\nwhat is this\n");
  PreferencesFile prefs(file);
  prefs.load();
  // Tells that a save would turn lines into comments, before it is done.
  EXPECT_TRUE(prefs.holdsMisunderstoodLines());
  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  // "colour" is an unknown name but a well formed line, so it stays as it is. The line without =
  // becomes a comment, which the next load skips, and so the problem is gone after saving.
  EXPECT_EQ(read(), "# mine\ncolour = blue\nkeep answers = yes\n# not understood: what is this\n");
  EXPECT_TRUE(prefs.problem().empty());
}

// The ways of seeing and hearing the screen, read from their lines.
TEST_F(PreferencesTest, ReadsTheScreenReaderColoursAndBlinkingLines) {
  struct Case {
    const char* text;
    Preferences expected;
    bool problem;
  };
  // Each differs from the defaults in one field. Comparing whole Preferences therefore also shows
  // that reading one line changes no other field.
  Preferences reader, contrast, mono, steady;
  reader.screenReader = true;
  contrast.colours = Colours::highContrast;
  mono.colours = Colours::monochrome;
  steady.blinkingCountdown = false;
  // Both spellings, colours and colors, are taken, and case and repeated blanks do not matter in
  // names or in values.
  const Case cases[] = {
      {"screen reader = yes\n", reader, false},           {"colours = high contrast\n", contrast, false},
      {"Colours =  HIGH   Contrast \n", contrast, false}, {"colors = monochrome\n", mono, false},
      {"colours = normal\n", Preferences{}, false},       {"blinking countdown = off\n", steady, false},
      {"colours = purple\n", Preferences{}, true},        {"screen reader = sometimes\n", Preferences{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    PreferencesFile prefs(file);
    prefs.load();
    EXPECT_EQ(prefs.values(), c.expected);
    EXPECT_EQ(!prefs.problem().empty(), c.problem) << prefs.problem();
  }
}

// A line already there is rewritten in its place; a preference the file
// does not name yet is added when it differs from its default.
TEST_F(PreferencesTest, SavingNamesEveryPreferenceThatDiffersFromItsDefault) {
  write("# mine\nscreen reader = no\n");
  PreferencesFile prefs(file);
  prefs.load();
  Preferences chosen;
  chosen.screenReader = true;
  chosen.colours = Colours::highContrast;
  chosen.blinkingCountdown = false;
  EXPECT_EQ(prefs.save(chosen), "");
  // The screen reader line is changed in place and the other two are added after it. Keeping
  // answers and the name still have their defaults and are not in the file, so they are not added.
  EXPECT_EQ(read(), "# mine\nscreen reader = yes\ncolours = high contrast\nblinking countdown = no\n");
  PreferencesFile again(file);
  again.load();
  EXPECT_EQ(again.values(), chosen);

  chosen = Preferences{};
  EXPECT_EQ(again.save(chosen), "");
  // Going back to the defaults rewrites the lines with their default values; it does not remove
  // them.
  EXPECT_EQ(read(), "# mine\nscreen reader = no\ncolours = normal\nblinking countdown = yes\n");
}

// Lines kept as comments grow the file; what is saved must still be read
// at the next start.
TEST_F(PreferencesTest, ASaveThatWouldOutgrowWhatTheReaderTakesIsRefusedAndTheFileKept) {
  // Each line is 16 bytes, so the text ends less than 16 bytes below the limit. A save puts the 18
  // bytes of "# not understood: " before each line, which more than doubles the file.
  std::string text;
  while (text.size() + 16 <= PreferencesFile::sizeLimit) text += "what is this 01\n";
  write(text);
  PreferencesFile prefs(file);
  prefs.load();
  // The complaint must be about a line, not about the size: it shows that the reader accepts this
  // much text and that only the save would go over the limit.
  ASSERT_NE(prefs.problem().find("is not understood"), std::string::npos) << "read, though not understood";
  const std::string error = prefs.save(Preferences{true, {}});
  EXPECT_NE(error.find("and a preferences file is at most " + describeSize(PreferencesFile::sizeLimit)),
            std::string::npos)
      << error;
  EXPECT_EQ(read(), text);

  // Exactly as large as the reader takes once saved: written, and read again.
  const std::string odd = "what is this\n", comment = "# not understood: ", keep = "keep answers = yes\n";
  // The saved file will hold the odd line with its comment mark, the filler and the added
  // preference. Taking the other parts from the limit leaves the filler size, whose last byte is
  // the newline, hence fill - 1 below.
  const std::size_t fill = PreferencesFile::sizeLimit - comment.size() - odd.size() - keep.size();
  text = odd + std::string(fill - 1, '#') + "\n";
  write(text);
  prefs.load();
  ASSERT_TRUE(prefs.holdsMisunderstoodLines());
  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  EXPECT_EQ(fs::file_size(file), PreferencesFile::sizeLimit);
  // A second object reads the file from disk, so the check does not rest on what the first one
  // remembers.
  PreferencesFile again(file);
  again.load();
  EXPECT_EQ(again.problem(), "");
  EXPECT_TRUE(again.values().keepAnswers);
}

TEST_F(PreferencesTest, AFileThatCouldNotBeReadIsNeverReplaced) {
  fs::create_directories(file);  // a folder where the file should be
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_NE(prefs.problem().find("could not be read"), std::string::npos);
  // The load failed, so the content is unknown and the save has to give a reason instead of
  // replacing it.
  EXPECT_NE(prefs.save(Preferences{true, {}}), "");
  EXPECT_TRUE(fs::is_directory(file));
}

// Opening a named pipe for reading would wait for a writer that never comes.
TEST_F(PreferencesTest, ANamedPipeInsteadOfTheFileIsRefusedAtOnce) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  PreferencesFile prefs(file);
  // If the load opened the pipe before looking at what it is, the test would hang here, not fail.
  prefs.load();
  EXPECT_NE(prefs.problem().find("could not be read: it is a named pipe"), std::string::npos);
  EXPECT_EQ(prefs.values(), Preferences{});
}

// A preferences file linked elsewhere: through the link to the learner's
// own file, else neither read nor written, and never copied into a new one.
TEST_F(PreferencesTest, APreferencesFileLinkedElsewhereIsUsedOnlyWhenItIsTheLearnersOwnFile) {
  fs::create_directories(file.parent_path());
  const fs::path own = root / "dotfiles.conf";
  std::ofstream(own) << "# mine\nkeep answers = no\n";
  fs::create_symlink(own, file);
  PreferencesFile prefs(file);
  prefs.load();
  EXPECT_EQ(prefs.problem(), "");
  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  // The save must change the file the link points to. Moving a new file onto this path would pass
  // the content check only by losing the link.
  EXPECT_TRUE(fs::is_symlink(file));
  std::ifstream ownIn(own);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ownIn), {}), "# mine\nkeep answers = yes\n");

  const fs::path foreign = root / "foreign";
  std::ofstream(foreign) << "root:x:0:0:root:/root:/bin/sh\n";
  // Only root can give a file away, so the call must succeed exactly when the test runs as root.
  ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534) == 0, ::geteuid() == 0);
  fs::remove(file);
  // The link needs a target owned by someone else. For root that is the file just given away, as
  // /etc/passwd would be its own; for other users /etc/passwd serves.
  fs::create_symlink(::geteuid() == 0 ? foreign : fs::path("/etc/passwd"), file);
  prefs.load();
  EXPECT_NE(prefs.problem().find("could not be read: it is a link to a file that is not yours"), std::string::npos)
      << prefs.problem();
  // Refused on the way out as well: the link stays, and the file behind it is not copied into a
  // new one.
  EXPECT_NE(prefs.save(Preferences{true, {}}), "");
  EXPECT_TRUE(fs::is_symlink(file));
  std::ifstream foreignIn(foreign);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(foreignIn), {}), "root:x:0:0:root:/root:/bin/sh\n");
}

TEST_F(PreferencesTest, TheFoldersFollowTheXdgVariablesAndIgnoreRelativeOnes) {
  ::setenv("HOME", "/home/learner", 1);
  ::setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
  ::setenv("XDG_STATE_HOME", "relative", 1);
  EXPECT_EQ(orvadoConfigFolder().path, fs::path("/tmp/conf/orvado"));
  // The relative value is ignored, so the folder falls back to .local/state under HOME.
  EXPECT_EQ(orvadoStateFolder().path, fs::path("/home/learner/.local/state/orvado"));
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(orvadoConfigFolder().path, fs::path("/home/learner/.config/orvado"));
  EXPECT_EQ(PreferencesFile::defaultPath(), fs::path("/home/learner/.config/orvado/orvado.conf"));
}

// Sets environment variables for one test and puts them back after.
class Environment {
 public:
  void set(const char* name, const char* value) {
    // Only the first change of a name saves the old value. A second one would save the test's own
    // value and put that back at the end.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string because a later setenv may overwrite what getenv points to. No value
      // means the variable was not set, which is different from set but empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // A null value removes the variable.
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // Runs at the end of the scope, so the old values return even when an ASSERT leaves the test
  // early.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Without a usable home nothing is kept and every save says why; a home
// folder, or what holds an $XDG_* folder, is never made.
TEST_F(PreferencesTest, WithoutAUsableHomeNothingIsKeptTheReasonIsGivenAndNoHomeIsMade) {
  // The cases keep only pointers into these two strings, which therefore have to outlive them.
  const std::string ghost = (root / "ghost").string();
  const std::string ghostState = (root / "gone" / "state").string();
  struct Case {
    const char* name;
    const char* home;
    const char* stateHome;
    std::string reason;
  };
  // A null home or stateHome leaves that variable unset. In the last case HOME is missing too, but
  // XDG_STATE_HOME is a full path and decides the answer folder, so the reason names the folder
  // above it.
  const Case cases[] = {
      {"HOME unset", nullptr, nullptr, "HOME is not set"},
      {"HOME empty", "", nullptr, "HOME is not set"},
      {"HOME relative", "learner", nullptr, "HOME (learner) is not a full path"},
      {"the home folder missing", ghost.c_str(), nullptr, "your home folder " + ghost + " does not exist"},
      {"the folder above XDG_STATE_HOME missing", ghost.c_str(), ghostState.c_str(),
       "the folder " + (root / "gone").string() + " does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop, so each case starts from the real environment.
    Environment env;
    env.set("HOME", c.home);
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_STATE_HOME", c.stateHome);
    PreferencesFile prefs;
    prefs.load();
    EXPECT_EQ(prefs.problem(), "") << "nothing to say before the learner asks";
    EXPECT_EQ(prefs.values(), Preferences{});
    // Preferences live in the config folder, which follows HOME here. When XDG_STATE_HOME is set,
    // the expected reason is about the state folder and does not apply to them.
    if (c.stateHome == nullptr) {
      EXPECT_EQ(prefs.save(Preferences{true, {}}), c.reason);
    }
    KeptBook book;
    AnswerStore::Changes changes;
    // The answer store uses the state folder. Without XDG_STATE_HOME that also depends on HOME, so
    // one reason fits both saves.
    EXPECT_EQ(AnswerStore::standard().save(book, changes).error, c.reason);
    EXPECT_FALSE(fs::exists(ghost)) << "no home is made";
    EXPECT_FALSE(fs::exists(root / "gone"));
    // An empty folder joined with the file name would give this relative path.
    EXPECT_FALSE(fs::exists("orvado.conf")) << "nothing in the current folder";
  }
}

TEST_F(PreferencesTest, AHomeThatExistsGetsItsFoldersMadePrivately) {
  Environment env;
  // The home exists but has no .config, so the save may make that folder and the one inside it.
  env.set("HOME", root.c_str());
  env.set("XDG_CONFIG_HOME", nullptr);
  PreferencesFile prefs;
  prefs.load();
  EXPECT_EQ(prefs.save(Preferences{true, {}}), "");
  EXPECT_TRUE(fs::exists(root / ".config" / "orvado" / "orvado.conf"));
  EXPECT_EQ(fs::status(root / ".config").permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
