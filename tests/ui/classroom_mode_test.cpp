// The player as orvado-classroom runs it: books only from the class's
// folder, no Change Dir, answers kept, Save results only into the learner's
// folder, and the report handed in at every Mark all and Save results.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/answer_keeper.h"
#include "app/classroom_mode.h"
#include "app_fixture.h"
#include "core/commands.h"
#include "core/random.h"
#include "kinds_books.h"
#include "results/learner_report_reader.h"
#include "support/user_dirs.h"
#include "tv/file_dialog.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* outside = "Choose a file in this folder.";

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ClassroomModeTest : public AppFixture {
 protected:
  // The folders and the four environment variables must be in place before enterClassroomMode is
  // called, which returns an empty string on success and a message otherwise. Config and state are
  // removed first so that preferences or kept answers from an earlier test cannot decide the
  // outcome.
  ClassroomModeTest() : previous(setRandomSource([] { return int16_t(0); })) {
    const fs::path& userDirs = useTemporaryUserDirs();
    fs::remove_all(userDirs / "config");
    fs::remove_all(userDirs / "state");
    config = userDirs / "config" / "orvado" / "orvado.conf";
    for (const char* folder : {"books", "learner", "hand-in", "elsewhere"}) fs::create_directories(dir.path() / folder);
    dir.write("books/KINDS.BK", kindsBook());
    dir.write("elsewhere/OTHER.BK", kindsBook());
    // A link inside the books folder that leads out of it, for the paths that look local but are
    // not.
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "books" / "link");
    ::setenv("ORVADO_BOOKS", (dir.path() / "books").c_str(), 1);
    ::setenv("HOME", (dir.path() / "learner").c_str(), 1);
    ::setenv("ORVADO_HAND_IN", (dir.path() / "hand-in").c_str(), 1);
    ::setenv("ORVADO_LEARNER", "Zoë Martin", 1);
    EXPECT_EQ(enterClassroomMode(), "");
  }
  ~ClassroomModeTest() override {
    // The running player is destroyed first, so that it never runs or shuts down with classroom
    // mode already left.
    harness.reset();
    leaveClassroomMode();
    setRandomSource(previous);
  }

  void openKindsBook() {
    openThroughFileDialog("KINDS.BK");
    ASSERT_TRUE(h().contains("Contents of Book")) << h().screenText();
  }
  // The Gap Fill exercise opened, "goes" typed and everything marked.
  void markTheGapFill() {
    h().press(kbDown);
    h().press(kbEnter);
    h().type("goes");
    h().press(kbAltA);
    h().press(kbEsc);
  }
  // The report takes the book's name with its extension replaced: KINDS.BK gives KINDS.csv.
  fs::path handedIn() const { return dir.path() / "hand-in" / "KINDS.csv"; }
  // The score of the Verbs exercise in the handed-in report, or -1.
  int handedInVerbsScore() const {
    const results::ReadReport read = results::readLearnerReport(readText(handedIn()));
    EXPECT_TRUE(read.usable && read.problems.empty()) << readText(handedIn());
    EXPECT_EQ(read.report.learner, "Zoë Martin") << "the name the learner logged in with";
    for (const results::ReportedExercise& e : read.report.exercises)
      if (e.title == "Verbs") return e.score;
    // Distinct from 0, which is a real score for an exercise that was marked with nothing right.
    return -1;
  }

  RandomSource previous;
  fs::path config;
};

TEST_F(ClassroomModeTest, TheBookDialogShowsTheBooksFolderWithoutAWayUp) {
  startPastAbout();
  h().press(kbAltF);
  h().type("o");
  auto* dialog = dynamic_cast<TFileDialog*>(TView::TheTopView);
  ASSERT_NE(dialog, nullptr);
  // Compared in canonical form, because the temporary folder's own path may run through symbolic
  // links.
  EXPECT_EQ(dialog->directory, fs::canonical(dir.path() / "books"));
  EXPECT_TRUE(h().contains("KINDS.BK"));
  EXPECT_FALSE(h().contains("..")) << h().screenText();
  h().press(kbEsc);
}

TEST_F(ClassroomModeTest, APathOutOfTheBooksFolderIsRefusedAndTheDialogStays) {
  // Relative, absolute, bare parent, wildcard and root paths all leave the folder by their text.
  // The last two contain no "..", so they can be refused only by following the link to where it
  // leads.
  const std::string typed[] = {
      "../elsewhere/OTHER.BK",
      (dir.path() / "elsewhere" / "OTHER.BK").string(),
      "..",
      "../*.BK",
      "/",
      "link/OTHER.BK",
      "link",
  };
  startPastAbout();
  for (const std::string& name : typed) {
    SCOPED_TRACE(name);
    openThroughFileDialog(name);
    ASSERT_TRUE(h().contains(outside)) << h().screenText();
    // Enter dismisses the message and uncovers the file dialog, whose directory must not have
    // moved; Escape then closes the dialog, so each name starts from the same state.
    h().press(kbEnter);
    EXPECT_TRUE(h().contains("Book to open")) << "back in the file dialog";
    EXPECT_EQ(dynamic_cast<TFileDialog*>(TView::TheTopView)->directory, fs::canonical(dir.path() / "books"));
    h().press(kbEsc);
    EXPECT_FALSE(h().contains("Contents of Book"));
  }
  // A refusal must not spoil later use: a book inside the folder still opens after all seven.
  openKindsBook();
}

TEST_F(ClassroomModeTest, ChangeDirIsOff) {
  startPastAbout();
  h().press(kbAltF);
  EXPECT_TRUE(h().contains("Open Book..."));
  EXPECT_FALSE(h().contains("Change Dir")) << h().screenText();
  h().press(kbEsc);
  const fs::path before = fs::current_path();
  // A missing menu item does not prove the command is off, so it is posted straight to the
  // application. No view on top and an unchanged working directory show that it did nothing.
  TEvent e;
  e.what = evCommand;
  e.message.command = cmChangeDir;
  e.message.infoPtr = nullptr;
  app()->putEvent(e);
  h().settle();
  EXPECT_EQ(TView::TheTopView, nullptr) << h().screenText();
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(ClassroomModeTest, KeepingIsOnAndEveryMarkAllHandsTheReportIn) {
  startPastAbout();
  EXPECT_TRUE(app()->keeper().keeping());
  EXPECT_NE(readText(config).find("keep answers = yes"), std::string::npos);
  openKindsBook();
  markTheGapFill();
  EXPECT_EQ(handedInVerbsScore(), 1);

  h().press(kbDown);  // the second gap, then everything marked again
  h().type("sing");
  h().press(kbAltA);
  h().press(kbEsc);
  // The same file is written again with the new total: "goes" gave 1, and "sing" in the second gap
  // makes it 2.
  EXPECT_EQ(handedInVerbsScore(), 2);
}

TEST_F(ClassroomModeTest, SaveResultsWritesOnlyIntoTheLearnersFolderAndHandsIn) {
  startPastAbout();
  openKindsBook();
  markTheGapFill();
  // Mark all has already handed a report in. Removing it here means that the file found at the end
  // can only come from Save results.
  fs::remove(handedIn());
  for (const std::string& name :
       {std::string("../r.txt"), (dir.path() / "r.txt").string(), std::string("/tmp/r.txt")}) {
    SCOPED_TRACE(name);
    h().press(kbAltF);
    h().type("s");
    ASSERT_TRUE(h().contains("Save Results"));
    h().type(name);
    h().press(kbEnter);
    ASSERT_TRUE(h().contains(outside)) << h().screenText();
    h().press(kbEnter);
    h().press(kbEsc);
  }
  // This one path covers the first two names, since "../r.txt" taken from the learner's folder is
  // the same file as the absolute path.
  EXPECT_FALSE(fs::exists(dir.path() / "r.txt"));
  h().press(kbAltF);
  h().type("s");
  h().type("r.txt");
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Results saved in r.txt.")) << h().screenText();
  h().press(kbEnter);
  // The bare name is resolved against the folder in HOME, not against the books folder.
  EXPECT_TRUE(fs::exists(dir.path() / "learner" / "r.txt"));
  EXPECT_TRUE(fs::exists(handedIn()));
}

// Each step leaves the earlier faults in place, so the messages also fix the order of the checks.
// The hand-in folder is reported while the learner is still unset, and the books folder while the
// hand-in folder is still wrong: books come before hand-in, and hand-in before learner.
TEST(ClassroomModeStart, EachFolderMustBeNamedAndExist) {
  ::setenv("ORVADO_BOOKS", "/", 1);
  ::setenv("HOME", "/", 1);
  ::setenv("ORVADO_HAND_IN", "/", 1);
  ::unsetenv("ORVADO_LEARNER");
  EXPECT_EQ(enterClassroomMode(), "ORVADO_LEARNER must name the learner");
  ::setenv("ORVADO_HAND_IN", "relative", 1);
  EXPECT_EQ(enterClassroomMode(), "ORVADO_HAND_IN must name a folder");
  ::setenv("ORVADO_HAND_IN", "/no/such/folder", 1);
  EXPECT_EQ(enterClassroomMode(), "ORVADO_HAND_IN is not a folder: /no/such/folder");
  ::unsetenv("ORVADO_BOOKS");
  EXPECT_EQ(enterClassroomMode(), "ORVADO_BOOKS must name a folder");
  // None of the failed attempts may leave the mode partly entered.
  EXPECT_EQ(classroomMode(), nullptr);
}

TEST(ClassroomModeStart, AReportIsHandedInUnderItsBooksName) {
  EXPECT_EQ(handInName("/books/ENGLISH.BK"), "ENGLISH.csv");
  // A name that is nothing but an extension would leave an empty stem, so "book" is put in front
  // and the whole name kept: ".BK" gives "book.BK.csv".
  EXPECT_EQ(handInName("/books/.BK"), "book.BK.csv");
}

}  // namespace
