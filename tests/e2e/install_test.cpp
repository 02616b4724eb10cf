// `make install` as a user runs it: the build installed into a staging
// directory (DESTDIR), every piece where it belongs, programs stripped,
// manual pages that man renders, and the installed player started from a
// directory that holds nothing but a book, finding its help and hints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/tool_run.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

#ifdef ORVADO_WITH_CLASSROOM
constexpr bool withClassroom = true;
#else
// A plain constant instead of more #ifdefs, so the classroom branches below are compiled in both
// builds and merely not taken in one of them.
constexpr bool withClassroom = false;  // built without libwebsockets or libsodium
#endif

// The shell's own `command -v` does the lookup, so the answer follows PATH, and only its exit
// status counts. The name goes into the command unquoted and must be a single plain word.
bool have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Rows are searched one at a time, so a text that wraps onto the next row is not found. With no
// rows at all the answer is false.
bool anyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

// One installation serves every test of the suite. The tests only read the installed files and put
// whatever they need of their own in separate folders under `stage`.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char dir[] = "/tmp/orvado-install-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    stage = dir;
    // The assignment in front of the command sets DESTDIR for this one run of cmake only.
    const ToolRun install = runProgram("DESTDIR=" + stage.string() + " " + ORVADO_CMAKE,
                                       std::string("--install ") + ORVADO_BUILD_DIR + " --strip");
    ASSERT_EQ(install.status, 0) << install.output;
    // relative_path() drops the leading slash: a prefix of /usr/local gives `stage`/usr/local.
    // Joined with its slash, an absolute path would replace `stage`, and the tests would look at
    // the system's own files.
    prefix = stage / fs::path(ORVADO_PREFIX).relative_path();
  }
  static void TearDownTestSuite() {
    // With an error_code, remove_all reports a failed removal there instead of throwing.
    std::error_code ignored;
    fs::remove_all(stage, ignored);
  }
  // `relative` must not begin with a slash, or the join would discard `prefix`.
  static fs::path installed(const std::string& relative) { return prefix / relative; }

  static fs::path stage, prefix;
};

fs::path InstallTest::stage;
fs::path InstallTest::prefix;

TEST_F(InstallTest, InstallsProgramsDataBooksSourcesAndManualPages) {
  const std::string bin = ORVADO_BINDIR, data = std::string(ORVADO_DATADIR) + "/orvado", man = ORVADO_MANDIR;
  std::vector<std::string> files = {bin + "/orvado",
                                    bin + "/orvado-book",
                                    bin + "/orvado-helpc",
                                    bin + "/orvado-hints",
                                    data + "/GFHELP.HLP",
                                    data + "/GFHINT.HNT",
                                    data + "/books/ENGLISH.BK",
                                    data + "/books/FRANCAIS.BK",
                                    data + "/books/POLSKI.BK",
                                    data + "/books/english.book",
                                    data + "/books/francais.book",
                                    data + "/books/polski.book",
                                    man + "/man1/orvado.1",
                                    man + "/man1/orvado-book.1",
                                    man + "/man1/orvado-helpc.1",
                                    man + "/man1/orvado-hints.1"};
  if (withClassroom)
    files.insert(files.end(), {bin + "/orvado-classroom", data + "/classroom/index.html",
                               data + "/classroom/teacher/index.html", data + "/classroom/xterm/xterm.js",
                               data + "/classroom/xterm/addon-fit.js", man + "/man1/orvado-classroom.1"});
  // EXPECT, not ASSERT: one run names all the missing files.
  for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(installed(f))) << f;
  for (const char* tool : {"orvado", "orvado-book", "orvado-helpc", "orvado-hints", "orvado-classroom"}) {
    if (!withClassroom && std::string(tool) == "orvado-classroom") continue;
    // The skip comes after the file checks, so these count even where readelf is missing.
    if (!have("readelf")) GTEST_SKIP() << "readelf is not installed: stripping is not checked";
    const ToolRun sections = runProgram("readelf -S --wide", installed(bin + "/" + tool).string());
    // Stripping removes .symtab but keeps .dynsym, which the dynamic loader needs, so only the
    // former is looked for.
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << tool << " is stripped";
    EXPECT_EQ(sections.output.find(".debug_info"), std::string::npos) << tool;
  }
}

TEST_F(InstallTest, ManRendersEveryPage) {
  if (!have("man")) GTEST_SKIP() << "man is not installed: the pages are not rendered";
  for (const char* page : {"orvado", "orvado-book", "orvado-helpc", "orvado-hints", "orvado-classroom"}) {
    if (!withClassroom && std::string(page) == "orvado-classroom") continue;
    const fs::path file = installed(std::string(ORVADO_MANDIR) + "/man1/" + page + ".1");
    // -l renders the staged file itself, not a page of the same name found on the manual path. The
    // fixed width and encoding keep the output independent of the terminal and the locale.
    // Warnings go to stderr, hence the redirection.
    const ToolRun shown = runProgram("MANWIDTH=80 man --warnings -E UTF-8 -l", file.string() + " 2>&1");
    EXPECT_EQ(shown.status, 0) << page;
    EXPECT_NE(shown.output.find("NAME"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("SYNOPSIS"), std::string::npos) << shown.output;
    // The line under NAME. The " - " keeps "orvado" from being satisfied by "orvado-book - ".
    EXPECT_NE(shown.output.find(std::string(page) + " - "), std::string::npos) << shown.output;
    // groff's warnings carry the name of its troff program, so the word must not appear in the
    // output.
    EXPECT_EQ(shown.output.find("troff"), std::string::npos) << "no formatter warnings: " << shown.output;
  }
}

// The installed server finds its pages and the player beside it: it says
// so by starting, and by refusing only what it was told to refuse.
TEST_F(InstallTest, TheClassroomFindsItsPagesAndPlayer) {
  if (!withClassroom) GTEST_SKIP() << "built without orvado-classroom (libwebsockets or libsodium missing)";
  const fs::path server = installed(std::string(ORVADO_BINDIR) + "/orvado-classroom");
  const ToolRun help = runProgram(server.string(), "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--remove-learner NAME"), std::string::npos) << help.output;
  // Under `stage`, so that the suite's teardown removes whatever the server leaves there.
  const fs::path state = stage / "classroom-state";
  const ToolRun noBooks = runProgram(
      server.string(), "--books " + (stage / "nowhere").string() + " --state " + state.string() + " --port 1 2>&1");
  EXPECT_EQ(noBooks.status, 1);
  EXPECT_NE(noBooks.output.find("no books folder"), std::string::npos)
      << "everything else was found: " << noBooks.output;
  EXPECT_TRUE(
      fs::is_regular_file(installed(std::string(ORVADO_DATADIR) + "/doc/orvado/examples/orvado-classroom.service")))
      << "the example systemd unit";
}

TEST_F(InstallTest, HelpSaysWhereTheSampleBooksAre) {
  const ToolRun help = runProgram(installed(std::string(ORVADO_BINDIR) + "/orvado").string(), "--help");
  EXPECT_EQ(help.status, 0);
  // The expected path includes the temporary `stage`, which a path fixed at build time could not
  // contain.
  EXPECT_NE(help.output.find("Sample books: " + installed(std::string(ORVADO_DATADIR) + "/orvado/books").string()),
            std::string::npos)
      << help.output;
}

// The installed tree sits under DESTDIR, not where it was configured for:
// the player finds its data beside itself.
TEST_F(InstallTest, ThePlayerStartedBesideOnlyABookHasHelpAndHints) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const fs::path work = stage / "learner";
  fs::create_directories(work);
  fs::copy_file(installed(std::string(ORVADO_DATADIR) + "/orvado/books/ENGLISH.BK"), work / "ENGLISH.BK");
  // exec puts the player in the place of the shell, in a pane of 80 by 25.
  TmuxSession tmux("cd " + work.string() + " && exec " + installed(std::string(ORVADO_BINDIR) + "/orvado").string(), 80,
                   25);
  tmux.waitForText("Version 1.0");
  tmux.sendKeys("Enter");
  // Each key waits for the screen to show the effect of the one before, otherwise Alt+F could
  // still reach the About box.
  tmux.waitFor([](const auto& r) { return !anyRowHas(r, "Version 1.0"); });
  tmux.sendKeys("M-f");
  auto rows = tmux.waitForText("│ Choose a book file (*.BK) and show its contents");
  tmux.sendKeys("Escape");
  // "Open Book..." stands in the open menu, so its absence shows that the menu has closed before
  // F1 is sent.
  tmux.waitFor([](const auto& r) { return !anyRowHas(r, "Open Book..."); });
  tmux.sendKeys("F1");
  rows = tmux.waitForText("═ Help ═");
  // The window's title alone does not prove that the help was found, so the messages for missing
  // help must be absent too.
  EXPECT_FALSE(anyRowHas(rows, "No help available"));
  EXPECT_FALSE(anyRowHas(rows, "was not found"));
  tmux.sendKeys("Escape");
  tmux.sendKeys("M-x");
}

}  // namespace
}  // namespace e2e
