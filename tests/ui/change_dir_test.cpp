// File / Change Dir runs the framework's change-directory dialog in the
// application.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gap_fill_app_fixture.h"
#include "tv/chdir_dialog.h"

namespace fs = std::filesystem;

namespace {

class ChangeDirTest : public GapFillAppTest {
 protected:
  ChangeDirTest() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("orvado-app-cd-" + std::to_string(::getpid()));
    fs::create_directories(root / "books");
    fs::current_path(root);
  }
  ~ChangeDirTest() override {
    // Goes back first, so the folder being removed is no longer the current one.
    fs::current_path(saved);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Initialised before the constructor body changes the directory, so it holds the one to return
  // to.
  fs::path saved = fs::current_path();
  fs::path root;
};

TEST_F(ChangeDirTest, TheMenuItemOpensTheDialogAndOKChangesTheDirectory) {
  h.press(kbAltF);
  h.type("d");
  auto* dialog = dynamic_cast<TChDirDialog*>(TView::TheTopView);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->owner, &app());
  EXPECT_TRUE(h.contains("Help"));  // the help button option
  dialog->dirInput->setText((root / "books").c_str());
  h.settle();
  h.press(kbEnter);
  EXPECT_EQ(TView::TheTopView, nullptr);
  // canonical() resolves symbolic links: the temporary folder may be reached through one, while
  // the current directory is reported by its real path.
  EXPECT_EQ(fs::current_path(), fs::canonical(root / "books"));
}

TEST_F(ChangeDirTest, CancelLeavesTheDirectory) {
  post(evCommand, cmChangeDir);
  ASSERT_NE(dynamic_cast<TChDirDialog*>(TView::TheTopView), nullptr);
  h.press(kbEsc);
  EXPECT_EQ(TView::TheTopView, nullptr);
  EXPECT_EQ(fs::current_path(), fs::canonical(root));
}

}  // namespace
