#include "book/book_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "book/book_tree_list.h"
#include "book/book_writer.h"
#include "book/test_exercise.h"
#include "book_test_kind.h"
#include "support/screen_picture.h"
#include "support/ui_harness.h"
#include "tv/desktop.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace {

constexpr ushort cmQueryClass = 13519;

// The dialog sits at desktop (1, 1), screen row 2; its list at dialog
// (2, 5), so the rows' text starts at screen column 4, row 7.
constexpr int listX = 3;
constexpr int listY = 7;

class BookDialogTest : public ::testing::Test {
 protected:
  // Ends the application, and with it the dialogs on its desktop, before removing the book file.
  // Left to itself the harness member would be destroyed only after this body, with the file
  // already removed.
  ~BookDialogTest() override {
    harness.reset();
    std::remove(path.c_str());
  }

  // Opens the contents dialog of `bytes` on the desktop.
  TBookDialog* open(const std::string& bytes) {
    // Kept in the member so that the destructor can remove the file. It holds one path, so a
    // second call in the same test would leave the first file behind.
    path = writeTempFile(bytes);
    auto* d = new TBookDialog(path.c_str());
    EXPECT_TRUE(d->valid(cmValid));
    // The desktop owns the dialog from here on, so tests use the returned pointer but do not
    // destroy it.
    app()->deskTop->insert(d);
    h().settle();
    return d;
  }
  TBookTestApp* app() { return static_cast<TBookTestApp*>(h().app()); }
  UiHarness& h() { return *harness; }
  // The list's row r as shown, without the cell in front of the text: 19
  // cells, then a blank, the kind column and the right margin.
  std::string row(int r) {
    std::string out;
    // Reads columns 4 to 22. Trailing blanks are dropped below, so a row past the end of the list
    // compares equal to an empty string.
    for (int x = listX + 1; x < listX + 20; ++x) out += static_cast<char>(h().charAt(x, listY + r));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  std::string kind(int r) {
    // Columns 24 and 25, after the blank in column 23. Both cells are returned even when blank, so
    // a section gives two spaces and not an empty string.
    return {static_cast<char>(h().charAt(listX + 21, listY + r)), static_cast<char>(h().charAt(listX + 22, listY + r))};
  }
  int windows() {
    int n = 0;
    TView* first = app()->deskTop->first();
    // The desktop's views form a ring, so the walk ends when next leads back to the first view. A
    // book dialog is a TWindow too and has to be left out of the count.
    for (TView* v = first; v; v = v->next == first ? nullptr : v->next)
      if (dynamic_cast<TWindow*>(v) && !dynamic_cast<TBookDialog*>(v)) ++n;
    return n;
  }
  bool dialogOpen() {
    // message() returns null unless some view takes the broadcast, so a non-null result means that
    // a dialog answered to the class name.
    return message(app()->deskTop, evBroadcast, cmQueryClass, const_cast<char*>("TDialog")) != nullptr;
  }

  std::unique_ptr<UiHarness> harness = std::make_unique<UiHarness>([] { return new TBookTestApp; });
  std::string path;
};

TEST_F(BookDialogTest, ShowsTheBookAsATreeWithItsGlyphs) {
  TBookDialog* d = open(bookWithExercises());
  EXPECT_FALSE(d->options & ofTileable) << "Tile and Cascade leave it alone";
  EXPECT_EQ(d->current, d->list());
  EXPECT_EQ(d->list()->helpCtx, 2017);
  EXPECT_TRUE(h().contains("Contents of Book"));
  // Guarantees that the path is long enough to be shortened and that size() - 31 below cannot wrap
  // around. The caption is three dots and the last 31 characters: a path of 40 loses its first 9.
  ASSERT_GT(path.size(), 34u);
  EXPECT_TRUE(h().contains("Title: Book ")) << "the book's own title";
  EXPECT_TRUE(h().contains("File: ..." + path.substr(path.size() - 31) + " ")) << "a long path keeps its end";
  EXPECT_TRUE(h().contains("Contents:"));
  EXPECT_TRUE(h().contains("Open Ex."));
  EXPECT_TRUE(h().contains("Close Book"));
  EXPECT_EQ(row(0), "[-]Book");
  EXPECT_EQ(row(1), " \xC3[-]Unit 1");
  EXPECT_EQ(row(2), " \xB3 \xC3[ ]Ex A");
  EXPECT_EQ(row(3), " \xB3 \xC0[ ]Ex B");
  EXPECT_EQ(row(4), " \xC0[-]Unit 2");
  // Unit 2 is the last child of Book, so no vertical line runs on below it: blanks stand where the
  // rows under Unit 1 have \xB3.
  EXPECT_EQ(row(5), "   \xC0[ ]Ex C");
  EXPECT_EQ(row(6), "");
  EXPECT_TRUE(h().contains("10:00:00")) << "the clock of the dialog";
}

TEST_F(BookDialogTest, ClockRunsOnTheTimer) {
  open(bookWithExercises());
  const auto at = h().find("10:00:00");
  ASSERT_TRUE(at);
  h().advance(std::chrono::seconds(3));
  EXPECT_FALSE(h().contains("10:00:00"));
  // The shorter text matches any time from 10:00:00 to 10:00:09, so the check does not depend on
  // the exact second shown. Advancing by ten seconds or more would break it.
  EXPECT_EQ(h().find("10:00:0"), at) << "refreshed in place, about once a second";
}

TEST_F(BookDialogTest, MinusAndPlusCollapseAndExpandTheFocusedRow) {
  open(bookWithExercises());
  h().type("-");
  EXPECT_EQ(row(0), "[+]Book");
  EXPECT_EQ(row(1), "");
  h().type("+");
  EXPECT_EQ(row(0), "[-]Book");
  EXPECT_EQ(row(5), "   \xC0[ ]Ex C");

  h().press(kbDown);
  h().press(kbGrayMinus);
  EXPECT_EQ(row(1), " \xC3[+]Unit 1");
  EXPECT_EQ(row(2), " \xC0[-]Unit 2") << "the rows below move up";
  // With Unit 1 collapsed the rows are Book, Unit 1 and Unit 2, so one step down from index 1
  // reaches Unit 2 at index 2.
  h().press(kbDown);
  h().type("-");
  EXPECT_EQ(row(2), " \xC0[+]Unit 2") << "the focus keeps its index, so it is now on Unit 2";
  h().press(kbUp);
  h().press(kbGrayPlus);
  EXPECT_EQ(row(2), " \xB3 \xC3[ ]Ex A");
}

TEST_F(BookDialogTest, CollapsingMovesTheFocusedIndexOntoAnotherNode) {
  TBookDialog* d = open(bookWithExercises());
  for (int i = 0; i < 4; ++i) h().press(kbDown);
  ASSERT_EQ(d->list()->focused, 4);
  h().press(kbUp);
  h().press(kbUp);
  h().press(kbUp);  // Unit 1
  h().type("-");
  EXPECT_EQ(d->list()->focused, 1);
  // Collapsing Unit 1 hides Ex A and Ex B, which takes the six rows to four: Book, Unit 1, Unit 2,
  // Ex C. Two steps down from index 1 then reach Ex C at index 3, where it was at 5 before.
  EXPECT_EQ(d->list()->range, 4);
  h().press(kbDown);
  h().press(kbDown);
  EXPECT_STREQ(d->list()->focusedNode()->data->title.cstr(), "Ex C");
}

TEST_F(BookDialogTest, BookWithoutEntriesHasOneLeafRow) {
  TBookDialog* d = open(emptyBook("Nothing"));
  EXPECT_EQ(row(0), "[ ]Nothing");
  // A node without children has nothing to collapse: the box stays empty instead of turning into
  // [+], and the row count stays 1.
  h().type("-");
  EXPECT_EQ(row(0), "[ ]Nothing");
  EXPECT_EQ(d->list()->range, 1);
}

TEST_F(BookDialogTest, LeftAndRightScrollTheRowsWithinTheirWidth) {
  TBookDialog* d = open(bookWithExercises());
  TScrollBar* bar = d->list()->hScrollBar;
  ASSERT_NE(bar, nullptr);
  h().press(kbLeft);
  EXPECT_EQ(bar->value, 0);
  h().press(kbRight);
  EXPECT_EQ(bar->value, 1);
  EXPECT_EQ(row(0), "-]Book");
  // More presses than the bar has steps, to show that it stops at its maximum. That is 6
  // characters of "Unit 1" plus depth 1, against 4 + 2 for "Ex A".
  for (int i = 0; i < 40; ++i) h().press(kbRight);
  EXPECT_EQ(bar->value, bar->maxVal);
  EXPECT_EQ(bar->maxVal, 7) << "the widest title plus its depth: Unit 1 at depth 1";
  h().press(kbLeft);
  EXPECT_EQ(bar->value, bar->maxVal - 1);
}

TEST_F(BookDialogTest, DeepRowsCanBeScrolledToTheirEnd) {
  BookWriter w;
  w.section("B");
  for (int i = 0; i < 8; ++i) w.section("Level");
  w.exercise("The last title of a deep book", uiTestKind);
  TBookDialog* d = open(w.bytes());
  std::string deepest(80, '\0');
  // Row 9 is the exercise, after B in row 0 and the eight Levels in rows 1 to 8. Each level
  // indents a row's text by two cells but adds only one to the bar's limit, so deep rows are the
  // ones that could fall short. The limit of 79 leaves room for the terminator in the 80-byte
  // buffer.
  d->list()->getText(deepest.data(), 9, 79);
  const int width = static_cast<int>(std::strlen(deepest.c_str()));
  EXPECT_GE(d->list()->hScrollBar->maxVal + 23, width);
}

TEST_F(BookDialogTest, DoubleClickOpensAndClosesSectionsAndOpensExercises) {
  open(bookWithExercises());
  h().doubleClick(listX + 3, listY + 1);  // Unit 1
  EXPECT_EQ(row(1), " \xC3[+]Unit 1");
  EXPECT_EQ(windows(), 0);
  h().advance(std::chrono::seconds(1));  // two separate double clicks
  h().doubleClick(listX + 3, listY + 1);
  EXPECT_EQ(row(2), " \xB3 \xC3[ ]Ex A");
  h().advance(std::chrono::seconds(1));
  h().doubleClick(listX + 5, listY + 2);  // Ex A
  ASSERT_EQ(windows(), 1);
  EXPECT_TRUE(h().contains("Exercise A")) << "the view shows the exercise read from the book";
}

TEST_F(BookDialogTest, SameExerciseTwiceGivesTwoWindows) {
  TBookDialog* d = open(bookWithExercises());
  h().press(kbDown);
  h().press(kbDown);
  h().press(kbEnter);
  ASSERT_EQ(windows(), 1);
  // Without this the space would go to the exercise window and not to the list. Enter and space
  // both open the focused exercise, and each time a new window is made even if one is already open
  // for it.
  d->select();  // the new window took the focus
  h().type(" ");
  EXPECT_EQ(windows(), 2);
  // first() is the frontmost view, here the window just opened.
  TView* first = app()->deskTop->first();
  EXPECT_EQ(first->size.x, 43) << "the exercise's width plus the frame and a margin";
  EXPECT_EQ(first->size.y, 20);
}

TEST_F(BookDialogTest, ListKeepsTheFocusWhenTheDialogIsActivatedAgain) {
  TBookDialog* d = open(bookWithExercises());
  h().press(kbDown);
  h().press(kbDown);
  h().press(kbEnter);
  ASSERT_EQ(windows(), 1);
  EXPECT_FALSE(d->getState(sfActive));
  h().click(45, 10);  // the dialog's right edge, beside the exercise window
  ASSERT_TRUE(d->getState(sfActive));
  // The focus moves from 2 to 3 only if the list is still the dialog's current view and has kept
  // its index through the loss of activation.
  h().press(kbDown);
  EXPECT_EQ(d->list()->focused, 3);
}

TEST_F(BookDialogTest, UnknownKindReportsUnableToLoadAndTheBookStaysOpen) {
  open(bookWithExercises());
  for (int i = 0; i < 3; ++i) h().press(kbDown);  // Ex B
  h().press(kbEnter);
  EXPECT_EQ(windows(), 0);
  // The failed load is reported once, through the application's error list, and leaves no
  // half-made window behind.
  ASSERT_EQ(TBookTestApp::errors.size(), 1u);
  EXPECT_EQ(TBookTestApp::errors[0], "Unable to load.");
  EXPECT_TRUE(dialogOpen());
}

TEST_F(BookDialogTest, SectionsOpenNothing) {
  open(bookWithExercises());
  // The focus is on row 0, the book's own section. Neither key opens a window there, and neither
  // counts as a failed load.
  h().press(kbEnter);
  h().type(" ");
  EXPECT_EQ(windows(), 0);
  EXPECT_TRUE(TBookTestApp::errors.empty());
}

// A book whose root block is an exercise is a book of no entries: its one
// row is the title, and nothing opens from it.
TEST_F(BookDialogTest, ARootBlockThatIsAnExerciseOpensNothing) {
  BookWriter w;
  w.exercise("Lonely", uiTestKind, [](opstream& os) {
    TestExercise ex(40);
    os.writePointer(&ex);
  });
  open(w.bytes());
  EXPECT_EQ(row(0), "[ ]Lonely");
  h().press(kbEnter);
  h().type(" ");
  h().doubleClick(listX + 2, listY);
  EXPECT_EQ(windows(), 0);
  EXPECT_TRUE(TBookTestApp::errors.empty());
}

TEST_F(BookDialogTest, EscapeDoesNotCloseTheBook) {
  open(bookWithExercises());
  h().press(kbEsc);
  EXPECT_TRUE(dialogOpen());
  EXPECT_FALSE(h().contains("Close Book?"));
}

TEST_F(BookDialogTest, ClosingAsksFirst) {
  TBookDialog* d = open(bookWithExercises());
  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEsc);  // Cancel
  EXPECT_FALSE(h().contains("Close Book?"));
  EXPECT_TRUE(dialogOpen());
  EXPECT_TRUE(app()->closing.empty());

  // The button asks the same question as Alt+F3, and the earlier Cancel has left the dialog able
  // to ask again.
  h().press(kbAltC);  // the Close Book button
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEnter);  // OK
  EXPECT_FALSE(dialogOpen());
  EXPECT_FALSE(h().contains("Contents of Book"));
  ASSERT_EQ(app()->closing.size(), 1u);
  // Only the address is compared; the dialog has been closed, so d must not be dereferenced here.
  EXPECT_EQ(app()->closing[0], d);
}

TEST_F(BookDialogTest, QuitAsksToo) {
  open(bookWithExercises());
  h().press(kbAltX);
  ASSERT_TRUE(h().contains("Close Book?"));
  h().press(kbEsc);
  EXPECT_FALSE(h().finished()) << "refusing to close the book stops the quit";
  h().press(kbAltX);
  h().press(kbEnter);
  EXPECT_TRUE(h().finished());
}

TEST(BookDialog, FileThatIsNotABookIsNotValid) {
  const std::string path = testing::TempDir() + "BookDialog.notabook.BK";
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the dialog reads it.
  std::ofstream(path, std::ios::binary) << "not a book at all";
  TBookDialog* d = new TBookDialog(path.c_str());
  EXPECT_FALSE(d->valid(cmValid));
  // A failed load shows only in the answer to cmValid, the question asked after construction;
  // other commands are not refused because of it.
  EXPECT_TRUE(d->valid(cmOK));
  // Never inserted into a desktop, so the test itself has to destroy it.
  TObject::destroy(d);
  TBookDialog* missing = new TBookDialog((path + ".gone").c_str());
  EXPECT_FALSE(missing->valid(cmValid));
  TObject::destroy(missing);
  std::remove(path.c_str());
}

}  // namespace

// A dialog does not grow with the desktop, so a terminal made smaller for a
// while must not squash it for good: its buttons would sit on its frame.
TEST_F(BookDialogTest, KeepsItsLayoutWhenTheTerminalShrinksAndGrowsAgain) {
  TBookDialog* d = open(bookWithExercises());
  const TRect before = d->getBounds();
  const auto closeButton = h().find("Close Book");
  ASSERT_TRUE(closeButton);
  // Smaller than the dialog in both directions. The bounds and the button's place are compared
  // only after the terminal is back at its first size.
  h().resize(40, 12);
  h().resize(80, 25);
  EXPECT_EQ(d->getBounds(), before);
  EXPECT_EQ(h().find("Close Book"), closeButton);
}

// A long path is shortened to its end, and the caption stays inside the
// frame, whose right edge is drawn unbroken on the caption's row.
// Book             (its sections show no kind)
//  ├ Gap Fill       GF
//  ├ Multi Choice   MC
//  ├ Transform      TF
//  └ Other          ?? (a kind the player does not know)
std::string bookOfEveryKind() {
  BookWriter w;
  w.section("Book");
  // The kind's name serves as the title too. No exercise data is supplied, which is enough for
  // listing the rows; these exercises are not meant to be opened.
  for (const char* k : {"GapFillListEx", "MCExercise", "TFExercise", "NoSuchKind"}) w.exercise(k, k);
  return w.bytes();
}

TEST_F(BookDialogTest, EachExerciseRowShowsItsKindAtTheRight) {
  open(bookOfEveryKind());
  const char* kinds[] = {"  ", "GF", "MC", "TF", "??"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(kind(r), kinds[r]) << r;
  // The prefix takes 5 cells and the title 13, so the 18 cells just fit in the 19 before the
  // column.
  EXPECT_EQ(row(1), " \xC3[ ]GapFillListEx") << "the title keeps the cells before the column";
  h().press(kbRight);  // sideways scrolling moves the titles, not the column
  EXPECT_EQ(row(1), "\xC3[ ]GapFillListEx");
  EXPECT_EQ(kind(1), "GF");
}

// Book
//  ├ Gaps <title>    GF
//  └ Choices         MC
std::string bookWithATitleOf(int length) {
  const std::string title = "Gaps " + std::string(static_cast<std::size_t>(length - 5), 'x');
  BookWriter w;
  w.section("Book");
  w.exercise(title.c_str(), "GapFillListEx");
  w.exercise("Choices", "MCExercise");
  return w.bytes();
}

// It opens at its classic 45 columns while every row fits, and otherwise as
// wide as its longest row needs (the tree, the title, a blank, the kind and
// the margins around the list), as far as the screen allows.
TEST_F(BookDialogTest, OpensAsWideAsItsLongestRowNeedsUpToTheScreen) {
  const struct {
    int columns, rows, title, width;
  } cases[] = {
      {80, 25, 10, 45},   // fits the classic list
      {80, 25, 40, 71},   // "├[ ]" and 40, a blank, the kind, the margins, and the 21 around the list
      {80, 25, 100, 80},  // as wide as the screen
      {120, 40, 60, 91}, {120, 40, 200, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, a title of " + std::to_string(c.title));
    harness.reset();  // one application at a time
    harness = std::make_unique<UiHarness>([] { return new TBookTestApp; }, c.columns, c.rows);
    TBookDialog* d = open(bookWithATitleOf(c.title));
    EXPECT_EQ(d->size.x, c.width);
    EXPECT_GE(d->origin.x, 0);
    EXPECT_LE(d->origin.x + d->size.x, c.columns) << "inside the screen";
    if (c.width > 45 && c.width < c.columns) {
      EXPECT_TRUE(h().contains("├[ ]Gaps " + std::string(static_cast<std::size_t>(c.title - 5), 'x') + " GF ■"))
          << "the whole title, a blank, the kind, the scroll bar";
    }
  }
}

// A row too long for the screen is cut in its title; the kind and the mark
// at its end stay whole, and so does every other row's end.
TEST_F(BookDialogTest, ATitleTooLongForTheScreenIsCutAndNotItsKindOrMark) {
  TBookDialog* d = open(bookWithATitleOf(100));
  d->list()->markOf = [](int32_t) { return std::string("8/10"); };
  d->list()->marksChanged();
  h().settle();
  const auto gaps = h().find("├[ ]Gaps");
  ASSERT_TRUE(gaps) << h().screenText();
  EXPECT_EQ(d->size.x, 80);
  EXPECT_TRUE(showsPicture(
      h().driver(), {gaps->x - 2, gaps->y - 1},
      {.text = {" [-]Book" + std::string(51, ' ') + "▲", "  ├[ ]Gaps " + std::string(39, 'x') + " GF 8/10 ■",
                "  └[ ]Choices" + std::string(38, ' ') + "MC 8/10 ▒"}}));
}

// The mark column shows whatever its one source gives, as wide as the
// widest mark, right-aligned after the kind; a section and an exercise
// without a mark leave it blank.
TEST_F(BookDialogTest, TheMarkColumnIsAsWideAsItsWidestMarkAndComesFromOnePlace) {
  TBookDialog* d = open(bookOfEveryKind());
  BookTree& tree = d->list()->tree;
  const int32_t gapFill = tree.nodeAt(1)->data->filePos;
  const int32_t multiChoice = tree.nodeAt(2)->data->filePos;
  d->list()->markOf = [=](int32_t filePos) {
    if (filePos == gapFill) return std::string("6/10, best 9/10");
    return std::string(filePos == multiChoice ? "3/4" : "");
  };
  d->list()->marksChanged();
  h().settle();
  const auto root = h().find("[-]Book");
  ASSERT_TRUE(root) << h().screenText();
  EXPECT_TRUE(showsPicture(h().driver(), {root->x, root->y},
                           {.text = {"[-]Book                               ▲",  //
                                     " ├[ ]GapFillListEx GF 6/10, best 9/10 ■",  //
                                     " ├[ ]MCExercise    MC             3/4 ▒",  //
                                     " ├[ ]TFExercise    TF                 ▒",  //
                                     " └[ ]NoSuchKind    ??                 ▒"}}));
  EXPECT_EQ(d->size.x, 60) << "it widened for the column, so every title stays whole";
}

TEST_F(BookDialogTest, ShowsTheBooksTitleAndTheFileNameAsTheScreenShowsIt) {
  BookWriter w;
  w.section("English Grammar");
  // Sets the member directly instead of calling open(), because the file needs a name of its own;
  // the destructor still removes it.
  path = writeTempFile(w.bytes(), "-my book \xC3\xA9 \xC3\xBC.BK");  // é ü
  auto* d = new TBookDialog(path.c_str());
  app()->deskTop->insert(d);
  h().settle();
  EXPECT_TRUE(h().contains("Title: English Grammar"));
  EXPECT_TRUE(h().contains("-my book \xC3\xA9 \xC3\xBC.BK")) << h().screenText();
}

// It grows from the keyboard (Ctrl+F5 and Shift+arrows), by dragging its
// corner and by zooming (F5), never below the size it opens at; the list
// grows with it and the buttons keep to its right.
TEST_F(BookDialogTest, ResizesAndZoomsWithTheListGrowing) {
  TBookDialog* d = open(bookWithExercises());
  const TPoint list = d->list()->size;
  const TRect start = d->getBounds();
  h().press(kbCtrlF5);
  for (int i = 0; i < 10; ++i) h().press(kbRight, kbLeftShiftState);
  for (int i = 0; i < 3; ++i) h().press(kbDown, kbLeftShiftState);
  h().press(kbEnter);
  EXPECT_EQ(d->size, (TPoint{start.b.x - start.a.x + 10, start.b.y - start.a.y + 3}));
  EXPECT_EQ(d->list()->size, (TPoint{list.x + 10, list.y + 3}));
  // kind() still reads columns 24 and 25, but the list is ten columns wider, so those cells are
  // now blank.
  EXPECT_EQ(kind(2), "  ") << "the column moved right with the list";

  h().press(kbCtrlF5);
  // Thirty steps each way are far more than the 10 and 3 just added, so the dialog is pushed
  // against its minimum size.
  for (int i = 0; i < 30; ++i) h().press(kbLeft, kbLeftShiftState);
  for (int i = 0; i < 30; ++i) h().press(kbUp, kbLeftShiftState);
  h().press(kbEnter);
  EXPECT_EQ(d->getBounds(), start) << "no smaller than at first";

  // The drag has to start on the bottom right corner, given in screen coordinates.
  const TPoint corner = d->makeGlobal(TPoint{d->size.x - 1, d->size.y - 1});
  h().drag(corner.x, corner.y, corner.x + 20, corner.y + 4);
  EXPECT_EQ(d->list()->size, (TPoint{list.x + 20, list.y + 4}));

  h().press(kbF5);
  EXPECT_EQ(d->size, app()->deskTop->size) << "zoomed";
  EXPECT_EQ(d->list()->size.y, app()->deskTop->size.y - 7);
  // The second F5 restores the size the drag left, not the one the dialog opened at.
  h().press(kbF5);
  EXPECT_EQ(d->list()->size, (TPoint{list.x + 20, list.y + 4})) << "and back";
}

TEST_F(BookDialogTest, ALongPathKeepsItsEndAndLeavesTheFrameWhole) {
  path = writeTempFile(bookWithExercises(), "-a-book-with-a-rather-long-file-name.BK");
  auto* d = new TBookDialog(path.c_str());
  app()->deskTop->insert(d);
  h().settle();
  // The file caption is on the dialog's row 3, and the last column of that row belongs to the
  // frame. 0xBA is the double vertical line in code page 437; a caption that ran too far would
  // overwrite it.
  const TPoint edge = d->makeGlobal(TPoint{d->size.x - 1, 3});
  EXPECT_EQ(h().charAt(edge.x, edge.y), 0xBA) << h().line(edge.y);
  EXPECT_NE(h().line(edge.y).find("long-file-name.BK"), std::string::npos) << h().line(edge.y);
}
