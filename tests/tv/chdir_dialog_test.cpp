/*
 * Drives the change-directory dialog by keys inside a running application and checks three things
 * against each other: the tree, the input line and the process's working directory. Each test
 * calls run(), which returns with the dialog still open, so the test can look into it between key
 * presses. Once the dialog ends, `result` holds its command and the pointer is null again.
 */
#include "tv/chdir_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "controls_app.h"
#include "tv/file_search.h"

namespace fs = std::filesystem;

namespace {

// The process works in a fresh directory with "one" and "two" in it.
class ChDirDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    saved = fs::current_path();
    static int serial = 0;
    // The process number and the counter together give each test a directory name of its own.
    root = fs::temp_directory_path() / ("ocd" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::create_directories(root / "one");
    fs::create_directories(root / "two");
    fs::current_path(root);
  }
  void TearDown() override {
    // Leaving the directory comes before removing it; otherwise the process would stand in a
    // deleted folder and the next SetUp could not read its current path.
    fs::current_path(saved);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void run() {
    // The lambda stays in execView until the dialog ends, so row() and input() may be used only
    // before the key that closes it.
    dialog = new TChDirDialog(cdHelpButton, 3);
    runInApp([this] {
      result = desk().execView(dialog);
      TObject::destroy(dialog);
      dialog = nullptr;
    });
  }
  std::string row(int item) const {
    char text[128];
    dialog->dirList->getText(text, item, 127);
    return text;
  }
  std::string input() const { return dialog->dirInput->data; }

  fs::path saved, root;
  TChDirDialog* dialog = nullptr;
};

TEST_F(ChDirDialogTest, ShowsThePathFromTheRootAndTheSubdirectories) {
  run();
  EXPECT_EQ(dialog->size, (TPoint{48, 18}));
  EXPECT_TRUE(h.contains(" Change Directory "));
  EXPECT_TRUE(h.contains("Chdir"));
  EXPECT_TRUE(h.contains("Revert"));
  EXPECT_TRUE(h.contains("Help"));
  EXPECT_EQ(input(), root.string());
  const int n = dialog->dirList->range;
  // The rows are counted from the end because the depth of the temporary directory varies. With
  // /tmp as its parent n is 5: the root directory is row 2, indented by 4, and "one" and "two" are
  // rows 3 and 4, both indented by 6.
  ASSERT_GE(n, 4);
  EXPECT_EQ(row(0), "\xC0\xC4\xC2/");
  EXPECT_EQ(row(n - 3), std::string(2 * (n - 3), ' ') + "\xC0\xC4\xC2" + root.filename().string());
  EXPECT_EQ(row(n - 2), std::string(2 * (n - 2), ' ') + "\xC3\xC4\xC4one");
  EXPECT_EQ(row(n - 1), std::string(2 * (n - 2), ' ') + "\xC0\xC4\xC4two");
  EXPECT_EQ(dialog->dirList->focused, n - 3);
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(ChDirDialogTest, EnterInTheTreeMovesItAndOKChangesTheProcessDirectory) {
  run();
  // Tab goes from the line to the tree, where the focus starts on the root's row; two steps down
  // pass "one" and reach "two".
  h.press(kbTab);
  h.press(kbDown);
  h.press(kbDown);
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(input(), (root / "two").string());
  EXPECT_EQ(fs::current_path(), root);  // nothing changes before OK
  h.press(kbAltK);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(fs::current_path(), root / "two");
}

TEST_F(ChDirDialogTest, ChdirTakesATypedNameAndRevertGoesBack) {
  run();
  h.type("one");
  h.press(kbAltC);
  EXPECT_EQ(dialog->dirList->current, root / "one");
  EXPECT_EQ(dialog->dirList->range, dialog->dirList->focused + 1);  // no subdirectories
  // The process never left root, as only the dialog's own directory had moved.
  h.press(kbAltR);
  EXPECT_EQ(dialog->dirList->current, root);
  EXPECT_EQ(input(), root.string());
  h.press(kbEsc);
  EXPECT_EQ(fs::current_path(), root);
}

// A folder named in letters code page 437 lacks shows in them, in the
// tree and the line, and OK with the line as shown goes into it.
TEST_F(ChDirDialogTest, FolderNamesShowInTheirOwnLettersAndTheLineAsShownGoesThere) {
  const std::string turtle = "\u017B\u00F3\u0142w";
  fs::create_directories(root / turtle);
  run();
  EXPECT_TRUE(h.contains("\u2514\u2500\u2500" + turtle)) << "the last subdirectory's row";
  h.press(kbTab);
  // The new folder is the last row, so jumping to the end finds it at any depth.
  h.press(kbCtrlPgDn);
  h.press(kbEnter);  // Chdir, the default while the tree has the focus
  EXPECT_EQ(dialog->dirList->current, root / turtle);
  EXPECT_EQ(input(), cp437Display((root / turtle).string())) << "the line holds the code page 437 form";
  EXPECT_TRUE(h.contains((root / turtle).string())) << "and shows the real letters";
  h.press(kbAltK);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(fs::current_path(), root / turtle);
}

TEST_F(ChDirDialogTest, AnInvalidDirectoryIsRefused) {
  run();
  h.type("nowhere");
  h.press(kbEnter);
  EXPECT_TRUE(h.contains("Invalid directory."));
  // This Enter closes the message only; the dialog below it is still running, hence the result of
  // -1.
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(fs::current_path(), root);
  h.press(kbEsc);
}

}  // namespace
