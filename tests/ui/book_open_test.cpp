// Opening books with the real application: File / Open Book, the contents
// dialog and closing it, and a book named on the command line.
#include <gtest/gtest.h>

#include "app/open_book.h"
#include "app_fixture.h"

namespace {

class BookOpenTest : public AppFixture {
 protected:
  BookOpenTest() { dir.write("SAMPLE.BK", bookWithExercises()); }
  ~BookOpenTest() override { setStartupBook(nullptr); }
};

TEST_F(BookOpenTest, FileDialogOpensTheContentsOfTheChosenBook) {
  startPastAbout();
  h().press(kbAltF);
  h().type("o");
  ASSERT_TRUE(h().contains("Open Book"));
  EXPECT_TRUE(h().contains("Book to open"));
  EXPECT_TRUE(h().contains("SAMPLE.BK")) << "the books of the current folder";
  h().type("SAMPLE.BK");
  h().press(kbEnter);

  ASSERT_TRUE(h().contains("Contents of Book"));
  EXPECT_FALSE(h().contains("Book to open")) << "the file dialog is gone";
  EXPECT_TRUE(h().contains("SAMPLE.BK"));
  EXPECT_EQ(contentsRow(0), "[-]Book");
  EXPECT_EQ(contentsRow(1), " \xC3[-]Unit 1");
  EXPECT_EQ(contentsRow(2), " \xB3 \xC3[ ]Ex A");
  EXPECT_EQ(contentsRow(3), " \xB3 \xC0[ ]Ex B");
  EXPECT_EQ(contentsRow(4), " \xC0[-]Unit 2");
  EXPECT_EQ(contentsRow(5), "   \xC0[ ]Ex C");
  EXPECT_EQ(app()->deskTop->current->helpCtx, hcBookDialog);
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook)) << "one book at a time";
  EXPECT_TRUE(TView::commandEnabled(cmCloseBook));
}

TEST_F(BookOpenTest, WildcardTypedInTheFileDialogFiltersInsteadOfOpening) {
  dir.write("notes.txt", "x");
  startPastAbout();
  openThroughFileDialog("*.*");
  EXPECT_TRUE(h().contains("Book to open"));
  EXPECT_TRUE(h().contains("notes.txt"));
  EXPECT_FALSE(h().contains("Contents of Book"));
}

TEST_F(BookOpenTest, APathInNoDirectoryIsExplainedInABoxInFrontOfTheFileDialog) {
  startPastAbout();
  openThroughFileDialog("no-such-folder/x.BK");
  ASSERT_TRUE(h().contains("Invalid file name.")) << h().screenText();
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Invalid file name."));
  EXPECT_TRUE(h().contains("Book to open")) << "back in the file dialog";
}

TEST_F(BookOpenTest, MinusAndPlusFoldTheBook) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  h().type("-");
  EXPECT_EQ(contentsRow(0), "[+]Book");
  EXPECT_EQ(contentsRow(1), "");
  h().type("+");
  EXPECT_EQ(contentsRow(5), "   \xC0[ ]Ex C");
}

TEST_F(BookOpenTest, EscapeLeavesTheBookOpen) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  h().press(kbEsc);
  EXPECT_TRUE(h().contains("Contents of Book"));
  EXPECT_FALSE(h().contains("Close Book?"));
}

TEST_F(BookOpenTest, AltF3AsksCloseBookAndOnlyOKCloses) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEsc);
  EXPECT_FALSE(h().contains("Close Book?"));
  EXPECT_TRUE(h().contains("Contents of Book"));
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook));

  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book"));
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook)) << "another book may be opened";
  EXPECT_FALSE(TView::commandEnabled(cmCloseBook));
}

TEST_F(BookOpenTest, FileCloseBookAsksToo) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  h().press(kbAltF);
  h().type("c");
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book"));
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
}

TEST_F(BookOpenTest, QuittingWithABookOpenAsksOnceAndClosesTheBookWithoutAskingAgain) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  h().press(kbAltX);
  ASSERT_TRUE(h().contains("Quit?"));
  EXPECT_FALSE(h().contains("Close Book?"));
  h().press(kbEsc);
  EXPECT_FALSE(h().finished()) << "Cancel stops the quit";
  EXPECT_TRUE(h().contains("Contents of Book"));
  h().press(kbAltX);
  h().press(kbEnter);
  EXPECT_TRUE(h().finished());
}

TEST_F(BookOpenTest, ExerciseOfAnUnregisteredKindIsUnableToLoad) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  for (int i = 0; i < 3; ++i) h().press(kbDown);  // Ex B
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Unable to load."));
  EXPECT_TRUE(h().contains("Error"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Unable to load."));
  EXPECT_TRUE(h().contains("Contents of Book")) << "the book stays open";
}

TEST_F(BookOpenTest, FileThatIsNotABookIsUnableToOpen) {
  dir.write("BROKEN.BK", "these bytes are not a book");
  startPastAbout();
  openThroughFileDialog("BROKEN.BK");
  ASSERT_TRUE(h().contains("Unable to open file"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book"));
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
}

TEST_F(BookOpenTest, BookNamedOnTheCommandLineOpensRightAfterTheAboutBox) {
  setStartupBook("SAMPLE.BK");
  start();
  EXPECT_TRUE(h().contains("Version 1.0"));
  EXPECT_FALSE(h().contains("Contents of Book"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Contents of Book"));
  EXPECT_TRUE(h().contains("Title: SAMPLE.BK"));
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook));

  h().press(kbAltF3);
  h().press(kbEnter);
  h().press(kbAltH);
  h().press(kbAltF);
  h().type("a");  // About again
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book")) << "the command line's book opens once";
}

TEST_F(BookOpenTest, CommandLineNamingSomethingElseIsUnableToOpen) {
  setStartupBook("MISSING.BK");
  start();
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Unable to open file"));
  // Dismissed before the test ends: the error dialog outlives the
  // application and must not be unwound with it.
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Unable to open file"));
}

}  // namespace
