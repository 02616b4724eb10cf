// Opening books with the real application: File / Open Book, the contents
// dialog and closing it, and a book named on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/data_files.h"
#include "app/open_book.h"
#include "app_fixture.h"
#include "book/book_tree.h"
#include "book/book_writer.h"
#include "views/text_viewer.h"

namespace {

// Drives the whole application through simulated keys and judges it by the text on the screen, the
// enabled commands and the bounds of its dialogs. The fixture puts SAMPLE.BK into a temporary
// current folder before a test starts the application, so relative names work in the file dialog
// and on the command line alike. A startup book is handed over with setStartupBook and opens once
// the About box is dismissed. The sample book tests also redirect the data file search into that
// folder. Both settings live outside the fixture, so destructors put them back.
class BookOpenTest : public AppFixture {
 protected:
  BookOpenTest() { dir.write("SAMPLE.BK", bookWithExercises()); }
  // The startup book would outlive this fixture, so it is cleared for a later test run in the same
  // process.
  ~BookOpenTest() override { setStartupBook(nullptr); }
};

TEST_F(BookOpenTest, FileDialogOpensTheContentsOfTheChosenBook) {
  startPastAbout();
  h().press(kbAltF);
  h().type("o");
  ASSERT_TRUE(h().contains("Open Book"));
  EXPECT_TRUE(h().contains("Book to open"));
  EXPECT_TRUE(h().contains("SAMPLE.BK")) << "the books of the current folder";
  // The name goes straight into the file name field, which has the focus when the dialog opens.
  h().type("SAMPLE.BK");
  h().press(kbEnter);

  ASSERT_TRUE(h().contains("Contents of Book"));
  EXPECT_FALSE(h().contains("Book to open")) << "the file dialog is gone";
  EXPECT_TRUE(h().contains("SAMPLE.BK"));
  // The line characters are code page 437 bytes: C3 is ├, B3 is │ and C0 is └. Ex A has B3 before
  // it because Unit 2 still follows Unit 1, while Ex C has a blank there because Unit 2 is the
  // last child.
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

// Only a folder of the test's own holds sample books.
class SampleBooksOnly {
 public:
  // Replaces the search list with this one folder, so books installed on the machine cannot
  // influence the result. The override is global, so two of these objects must not overlap.
  explicit SampleBooksOnly(const std::filesystem::path& dataDir) {
    datafiles::overrideSearchDirectories(std::vector<std::string>{dataDir.string()});
  }
  // Passing nullopt drops the override and brings back the normal search.
  ~SampleBooksOnly() { datafiles::overrideSearchDirectories(std::nullopt); }
};

class SampleBooksTest : public BookOpenTest {
 protected:
  // The members are initialised before this body runs, so samples already holds its path here. The
  // override names "share" while the books go one level deeper, into "share/books";
  // create_directories makes both levels.
  SampleBooksTest() : only(dir.path() / "share") { std::filesystem::create_directories(samples); }
  // File / Open Book with SAMPLE.BK in the current folder (and OTHER.BK
  // among the sample books), or moved to the sample books, leaving the
  // current folder without a book.
  void openBook(bool booksHere) {
    // A copy leaves SAMPLE.BK in place, so both folders hold a book. The rename in the other
    // branch empties the current folder of books, which is the condition for offering the samples.
    if (booksHere) std::filesystem::copy_file(dir.path() / "SAMPLE.BK", samples / "OTHER.BK");
    else std::filesystem::rename(dir.path() / "SAMPLE.BK", samples / "SAMPLE.BK");
    startPastAbout();
    h().press(kbAltF);
    h().type("o");
    // A failed ASSERT returns from this helper but not from the calling test, which then carries
    // on and reports its own failures as well.
    ASSERT_TRUE(h().contains("Book to open"));
  }

  const std::filesystem::path samples = dir.path() / "share" / "books";
  SampleBooksOnly only;
};

// A learner who starts the installed player where there are no books finds
// the sample books in Open Book; a folder with books of its own is kept.
TEST_F(SampleBooksTest, OpenBookOffersTheSampleBooksWhereTheCurrentFolderHoldsNone) {
  openBook(false);
  EXPECT_TRUE(h().contains("SAMPLE.BK")) << h().screenText();
  EXPECT_TRUE(h().contains("share/books/*.BK")) << "the info pane names the folder";
  h().type("SAMPLE.BK");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Contents of Book")) << h().screenText();
}

// The dialog says why it shows another folder than the current one, for as
// long as it shows that folder.
TEST_F(SampleBooksTest, OpenBookSaysWhyItShowsTheSampleBooks) {
  constexpr const char* note = "No books here: these are the sample books.";
  openBook(false);
  const auto at = h().find(note);
  ASSERT_TRUE(at) << h().screenText();
  const auto pane = h().find("share/books/*.BK");
  ASSERT_TRUE(pane);
  EXPECT_EQ(at->y + 1, pane->y) << "just above the folder it speaks of: " << h().screenText();
  // Going up leads from share/books to share, where the folder "books/" is listed. Typing its name
  // below goes back down, so the note is checked through a full round trip.
  h().type("..");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("books/")) << h().screenText();
  EXPECT_FALSE(h().contains(note)) << "another folder: " << h().screenText();
  h().type("books");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains(note)) << "the sample books again: " << h().screenText();
  h().press(kbEsc);
}

TEST_F(SampleBooksTest, OpenBookStaysInACurrentFolderThatHoldsBooks) {
  openBook(true);
  EXPECT_TRUE(h().contains("SAMPLE.BK"));
  // OTHER.BK exists among the sample books alone, so its absence shows which folder is listed.
  EXPECT_FALSE(h().contains("OTHER.BK"));
  EXPECT_FALSE(h().contains("these are the sample books")) << h().screenText();
  h().press(kbEsc);
}

TEST_F(BookOpenTest, WildcardTypedInTheFileDialogFiltersInsteadOfOpening) {
  dir.write("notes.txt", "x");
  startPastAbout();
  // notes.txt does not match *.BK, so it can appear below once the typed pattern has replaced the
  // filter.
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
  // The focus starts on the root, so folding it hides every other row and row 1 reads empty.
  // Unfolding must bring back the whole tree, down to its last row, 5.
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
  // A cancelled close must leave the commands as they were. They swap after OK, when the dialog is
  // really gone.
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
  // One Enter, given to "Quit?", is enough to finish; a further "Close Book?" would have kept the
  // application running.
  EXPECT_TRUE(h().finished());
}

TEST_F(BookOpenTest, ExerciseOfAnUnregisteredKindIsUnableToLoad) {
  startPastAbout();
  openThroughFileDialog("SAMPLE.BK");
  // From the root at row 0, three steps pass Unit 1 and Ex A and reach row 3, an exercise stored
  // under unknownKind.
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
  // A failed open must not leave Open Book disabled, or no other book could be chosen.
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
}

TEST_F(BookOpenTest, BookNamedOnTheCommandLineOpensRightAfterTheAboutBox) {
  // The name must be set before start(), and plain start() leaves the About box up so that the
  // order of box and book can be checked.
  setStartupBook("SAMPLE.BK");
  start();
  EXPECT_TRUE(h().contains("Version 1.0"));
  EXPECT_FALSE(h().contains("Contents of Book"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Contents of Book"));
  EXPECT_TRUE(h().contains("Title: Book"));
  EXPECT_TRUE(h().contains("File: SAMPLE.BK"));
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook));

  // The book is closed first, so the contents could show again below only if the second About box
  // reopened it.
  h().press(kbAltF3);
  h().press(kbEnter);
  h().press(kbAltH);
  h().press(kbAltF);
  h().type("a");  // About again
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book")) << "the command line's book opens once";
}

TEST_F(BookOpenTest, FileAboutShowsTheAboutBoxAndRunsNoStartUpStep) {
  startPastAbout();
  setStartupBook("SAMPLE.BK");  // named only now: About must not open it
  h().press(kbAltF);
  // Up from the first item of the menu wraps round to its end.
  h().press(kbUp);  // the last item
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Version 1.0"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Version 1.0"));
  EXPECT_FALSE(h().contains("Contents of Book"));
}

TEST_F(BookOpenTest, ABookAtAPathOfHundredsOfCharactersOpensFromTheFileDialog) {
  std::filesystem::path deep = dir.path();
  // Six folder names of 50 characters with their separators make 306, and "/SAMPLE.BK" adds 10, so
  // the path passes 300 whatever the temporary folder is called. Each single name stays short
  // enough for common file systems.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "SAMPLE.BK").string();
  ASSERT_GT(path.size(), 300u);
  std::filesystem::copy_file(dir.path() / "SAMPLE.BK", path);
  startPastAbout();
  openThroughFileDialog(path);
  EXPECT_FALSE(h().contains("Unable to open file"));
  ASSERT_TRUE(h().contains("Contents of Book"));
  EXPECT_EQ(contentsRow(0), "[-]Book");
}

// Dialogs laid out for 80 x 25 keep their place relative to the centre of a
// larger screen: at 200 x 60 they move 60 columns right and 17 rows down.
TEST_F(BookOpenTest, OnALargerScreenFixedDialogsKeepTheirPlaceAroundTheCentre) {
  start(60, true, 200);
  ASSERT_TRUE(h().contains("Version 1.0"));
  // The shift is (200 - 80) / 2 = 60 columns and (60 - 25) / 2 = 17 rows, rounded down, so a box
  // at (1, 1) lands at (61, 18). TheTopView is the view being run modally, here the About box.
  EXPECT_EQ(TView::TheTopView->getBounds(), TRect(61, 18, 97, 35)) << "the About box";
  h().press(kbEnter);
  openThroughFileDialog("SAMPLE.BK");
  ASSERT_TRUE(h().contains("Contents of Book"));
  // The contents dialog is not modal, so it is found as the desktop's current view. Its width is
  // 106 - 61 = 45 columns.
  EXPECT_EQ(app()->deskTop->current->getBounds(), TRect(61, 18, 106, 35));
  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Book?"));
  EXPECT_EQ(TView::TheTopView->getBounds(), TRect(81, 25, 119, 32));
  h().press(kbEnter);
}

// Every refusal keeps "Unable to open file" and names the file and the
// reason on the next line, from the file dialog and the command line alike.
TEST_F(BookOpenTest, ARefusedBookIsNamedWithTheReason) {
  const std::string book = bookWithExercises();
  std::string damaged = book;
  // The file keeps its size and its length field, so the length check passes and the damage is
  // found at the block header itself.
  damaged[4] = 3;  // the root's header tag
  BookWriter deep;
  for (int i = 0; i < BookTree::maxDepth + 2; ++i) deep.section("S");
  std::filesystem::create_directory(dir.path() / "FOLDER.BK");
  dir.write("EMPTY.BK", "");
  // The length field still gives the full size of the book, which is why the expected message is
  // built from book.size() and sets it against 100 bytes.
  dir.write("SHORT.BK", book.substr(0, 100));
  dir.write("DAMAGED.BK", damaged);
  dir.write("DEEP.BK", deep.bytes());
  dir.write("é ü.BK", "x");
  struct Case {
    const char* typed;
    bool commandLine;
    std::string text;  // after "Unable to open file" and the line break
  } cases[] = {
      {"MISSING.BK", true, "MISSING.BK: it does not exist"},
      {"FOLDER.BK", true, "FOLDER.BK: it is a directory"},
      {"EMPTY.BK", false, "/EMPTY.BK: it is empty"},
      {"SHORT.BK", false,
       "/SHORT.BK: it is not a book: its length field says " + std::to_string(book.size()) +
           ", the file has 100 bytes"},
      {"DAMAGED.BK", true, "DAMAGED.BK: it is damaged at byte 4 (a block header that is not stored whole)"},
      {"DEEP.BK", true, "DEEP.BK: it nests too deep: more than 32 levels of sections"},
      {"é ü.BK", true, "\x82 \x81.BK: it is not a book: it has only 1 byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.commandLine) {
      setStartupBook(c.typed);
      start();
      h().press(kbEnter);  // the About box
    } else {
      startPastAbout();
      openThroughFileDialog(c.typed);
    }
    ASSERT_TRUE(h().contains("Unable to open file"));
    // The text is read from the dialog itself, because on the screen a long path may be wrapped
    // over several lines.
    const std::string shown = TErrorDialog::instance->textView->text;
    // With a start position of 0, rfind tests for a prefix. The backslash ends the first line of
    // the message.
    EXPECT_EQ(shown.rfind("Unable to open file\\", 0), 0u) << shown;
    // Without this check the subtraction below could wrap round and make substr throw.
    ASSERT_GT(shown.size(), c.text.size());
    // Just the end is compared, because a file chosen in the dialog is named with its full path,
    // which begins with the temporary folder. The slash in those expected texts pins the start of
    // the file name.
    EXPECT_EQ(shown.substr(shown.size() - c.text.size()), c.text) << shown;
    // The typed name is UTF-8, like the screen text of the harness, whereas the dialog's own text
    // holds é and ü as the code page 437 bytes 82 and 81.
    EXPECT_TRUE(h().contains(c.typed)) << "the name on the screen\n" << h().screenText();
    h().press(kbEnter);
    EXPECT_FALSE(h().contains("Unable to open file"));
    EXPECT_FALSE(h().contains("Contents of Book"));
    // The next case starts an application of its own, so this one has to be gone first, with its
    // error box already dismissed.
    harness.reset();
  }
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
