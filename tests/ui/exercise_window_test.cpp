// The exercise window with the real application: a book is opened, an
// exercise is opened from its contents and answered with keys and mouse.
#include <gtest/gtest.h>

#include <chrono>

#include "app/heap_view.h"
#include "app_fixture.h"
#include "exercise_books.h"
#include "support/screen_picture.h"
#include "views/ex_indicator.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"

namespace {

using std::chrono::seconds;

// Screen places of the Verbs window, which opens at the desktop's top left.
constexpr int textLeft = 1;     // first text column of the view
constexpr int textTop = 2;      // screen row of the first text line
constexpr int scrollBarX = 42;  // the vertical scroll bar's column

class ExerciseWindowTest : public AppFixture {
 protected:
  ExerciseWindowTest() {
    dir.write("VERBS.BK", verbsBook());
    TTestListView::countdownMinutes = 0;
    TTestListView::shown.clear();
  }

  void openBook() { openThroughFileDialog("VERBS.BK"); }
  // Opens the exercise in row `row` of the contents of the open book.
  TExerciseWindow* openRow(int row) {
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }
  TExerciseWindow* openVerbs() {
    startPastAbout();
    openBook();
    return openRow(1);
  }
  Exercise& exercise(TExerciseWindow* w) { return *w->exView->getExercise(); }
  // n screen cells from (x, y) as code page 437 bytes, without trailing blanks.
  std::string cells(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(h().charAt(x + i, y));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // A text line of the current exercise window's view as shown.
  std::string textLine(int y) {
    auto* w = dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
    const int width = w != nullptr ? w->exView->size.x : 41;
    return cells(textLeft, textTop + y, width);
  }
  void answerVerbs(const char* first, const char* second, const char* third, const char* fourth) {
    h().type(first);
    h().press(kbDown);
    h().type(second);
    h().press(kbDown);
    h().type(third);
    h().press(kbDown);
    h().type(fourth);
  }
};

TEST_F(ExerciseWindowTest, OpensWithItsTextNumberedAndThePointerOnTheFirstSlot) {
  TExerciseWindow* w = openVerbs();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(h().contains("Verbs"));
  EXPECT_EQ(textLine(0), " 1  He \x10___ to school.");
  EXPECT_EQ(textLine(2), " 2  They ____ football and ____ tennis.");
  EXPECT_EQ(textLine(4), " 3  She ____ a book.");
  EXPECT_EQ(h().cursor(), (TPoint{textLeft + 8, textTop}));
  EXPECT_EQ(w->helpCtx, hcExerciseWindow);
  EXPECT_TRUE(w->options & ofTileable);
  // Indicator: question 1 and the stop watch counting up.
  EXPECT_EQ(cells(2, 20, 14), "\xCD\xCD 1 \xCD\xCD 00:00");
}

TEST_F(ExerciseWindowTest, TypedAnswersGoIntoTheCurrentSlotAndMarkCurrentJudgesIt) {
  TExerciseWindow* w = openVerbs();
  h().type("goes");
  EXPECT_EQ(textLine(0), " 1  He \x10goes_ to school.");
  h().press(kbAltC);
  ASSERT_TRUE(h().contains("Correct!"));
  EXPECT_TRUE(h().contains("Information"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Correct!"));
  EXPECT_EQ(exercise(w).answerMark(0, 0), rsRight);

  h().press(kbDown);
  h().type("plays");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  h().press(kbEnter);
  EXPECT_EQ(exercise(w).answerMark(1, 0), rsWrong);
  EXPECT_TRUE(TTestListView::shown.empty()) << "OK shows nothing";
}

TEST_F(ExerciseWindowTest, ShowInTheRightWrongDialogClosesItAndShowsTheCurrentAnswer) {
  openVerbs();
  h().press(kbDown);
  h().press(kbDown);  // the second slot of question 2
  h().press(kbAltC);
  ASSERT_TRUE(h().contains("Incorrect!"));
  h().type("s");
  EXPECT_FALSE(h().contains("Incorrect!"));
  EXPECT_EQ(TTestListView::shown, (std::vector<std::string>{"2.2"}));
}

TEST_F(ExerciseWindowTest, EditingKeysWorkInsideTheSlot) {
  openVerbs();
  h().type("gose");
  h().press(kbLeft);
  h().press(kbBack);  // "goe"
  h().press(kbHome);  // before "g"
  h().press(kbDel);   // "oe"
  EXPECT_EQ(textLine(0), " 1  He \x10oe_ to school.");
  h().press(kbEnd);
  h().type("s");
  EXPECT_EQ(textLine(0), " 1  He \x10oes_ to school.");
  h().press(kbCtrlBack);  // empties the slot
  EXPECT_EQ(textLine(0), " 1  He \x10___ to school.");
  EXPECT_FALSE(app()->heapView->state & sfVisible) << "the slot took it";
  h().type("1");  // not a letter: the Gap Fill slot refuses it
  EXPECT_EQ(textLine(0), " 1  He \x10___ to school.");
}

TEST_F(ExerciseWindowTest, MarkAllShowsTheScoreAndTheWrongAnswersInQuestionOrder) {
  TExerciseWindow* w = openVerbs();
  answerVerbs("goes", "x", "play", "");
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:2/4"));
  EXPECT_TRUE(h().contains("Wrong answers:"));
  // Columns of six cells, filled downwards: 2.1, then 3 below it.
  auto label = h().find("Wrong answers:");
  ASSERT_TRUE(label);
  const int listX = label->x, listY = label->y + 1;
  EXPECT_EQ(cells(listX, listY, 13), " 2.1 \xB3     \xB3");
  EXPECT_EQ(cells(listX, listY + 1, 13), " 3   \xB3     \xB3");
  const TPoint second{listX + 1, listY + 1};

  // Show the focused answer, then the next by double click: the dialog stays.
  h().press(kbAltS);
  EXPECT_EQ(TTestListView::shown, (std::vector<std::string>{"2.1"}));
  h().doubleClick(second.x, second.y);
  EXPECT_EQ(TTestListView::shown, (std::vector<std::string>{"2.1", "3"}));
  EXPECT_TRUE(h().contains("Mark for exercise:2/4"));
  h().press(kbUp);
  h().press(kbEnter);  // Enter in the list shows its entry too, and OK is left alone
  EXPECT_EQ(TTestListView::shown, (std::vector<std::string>{"2.1", "3", "2.1"}));
  EXPECT_TRUE(h().contains("Mark for exercise:2/4"));
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Mark for exercise"));
  EXPECT_EQ(exercise(w).totalScore(), 2);
}

TEST_F(ExerciseWindowTest, AllAnswersRightLeaveAnEmptyListAndShowDoesNothing) {
  openVerbs();
  answerVerbs("goes", "play", "play", "reads");
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:4/4"));
  auto label = h().find("Wrong answers:");
  ASSERT_TRUE(label);
  EXPECT_EQ(h().charAt(label->x + 1, label->y + 1), '-');
  h().press(kbAltS);
  EXPECT_TRUE(TTestListView::shown.empty());
  h().press(kbEnter);
}

TEST_F(ExerciseWindowTest, TheProgramEndingWhileTheMarksAreShownFreesThem) {
  openVerbs();
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:0/4"));
  // The harness ends the program here; under the sanitizers nothing leaks.
}

TEST_F(ExerciseWindowTest, ClearMarksAsksFirstAndKeepsTheTypedAnswers) {
  TExerciseWindow* w = openVerbs();
  h().type("goes");
  h().press(kbAltC);
  h().press(kbEnter);
  ASSERT_EQ(exercise(w).answerMark(0, 0), rsRight);

  h().press(kbAltM);
  h().type("l");
  ASSERT_TRUE(h().contains("Confirm removal of marks:"));
  EXPECT_TRUE(h().contains("Remove?"));
  h().type("n");
  EXPECT_FALSE(h().contains("Remove?"));
  EXPECT_EQ(exercise(w).answerMark(0, 0), rsRight) << "No keeps the marks";

  h().press(kbAltM);
  h().type("l");
  h().type("y");
  EXPECT_EQ(exercise(w).answerMark(0, 0), rsNotChecked);
  EXPECT_EQ(exercise(w).totalScore(), 0);
  EXPECT_EQ(textLine(0), " 1  He \x10goes_ to school.");
}

// The first screen of a new window already shows the countdown's length,
// long before the first timer event refreshes it.
TEST_F(ExerciseWindowTest, ANewWindowShowsItsCountdownsLengthAtOnce) {
  TTestListView::countdownMinutes = 15;
  openVerbs();
  EXPECT_EQ(cells(2, 20, 14), "\xCD\xCD 1 \xCD\xCD 15:00");
  h().advance(seconds(2));
  EXPECT_EQ(cells(2, 20, 12), "\xCD\xCD 1 \xCD\xCD 14:5") << "and runs down from there";
}

TEST_F(ExerciseWindowTest, CountdownEndsWithRunOutOfTimeAndThenTheMarks) {
  TTestListView::countdownMinutes = 1;
  openVerbs();  // the program starts the countdown once the window is shown
  h().type("goes");
  h().advance(seconds(2));
  EXPECT_FALSE(h().contains("You have run out of time"));
  h().advance(seconds(60));
  ASSERT_TRUE(h().contains("You have run out of time"));
  EXPECT_TRUE(h().contains("Timer"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Mark for exercise:1/4"));
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Mark for exercise"));
  h().advance(seconds(90));
  EXPECT_FALSE(h().contains("You have run out of time")) << "time runs out once";
}

TEST_F(ExerciseWindowTest, TimeRunningOutDuringTheMarksOpensNoSecondMarksDialog) {
  TTestListView::countdownMinutes = 1;
  openVerbs();
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:0/4"));
  h().advance(seconds(62));
  ASSERT_TRUE(h().contains("You have run out of time"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("You have run out of time"));
  EXPECT_TRUE(h().contains("Mark for exercise:0/4")) << "the first marks dialog is still open";
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Mark for exercise")) << "and no second one follows";
}

TEST_F(ExerciseWindowTest, ClosingAsksAndOnlyOKCloses) {
  TExerciseWindow* w = openVerbs();
  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Verbs?"));
  h().press(kbEsc);
  EXPECT_FALSE(h().contains("Close Verbs?"));
  EXPECT_EQ(app()->deskTop->current, w) << "Cancel keeps the window";
  EXPECT_TRUE(TView::commandEnabled(cmMarkAll));

  h().press(kbAltF3);
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Close Verbs?"));
  EXPECT_EQ(dynamic_cast<TExerciseWindow*>(app()->deskTop->current), nullptr);
  EXPECT_FALSE(TView::commandEnabled(cmMarkAll)) << "the application was told";
}

TEST_F(ExerciseWindowTest, TwoWindowsOfOneExerciseAreIndependent) {
  TExerciseWindow* first = openVerbs();
  h().type("goes");
  h().press(kbF6);  // back to the contents
  TExerciseWindow* second = openRow(0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_NE(first->number, second->number);
  EXPECT_NE(first->exView->getExercise(), second->exView->getExercise());
  h().type("went");
  EXPECT_EQ(exercise(first).totalScore(), 0);
  exercise(first).checkAll();
  exercise(second).checkAll();
  EXPECT_EQ(exercise(first).answerMark(0, 0), rsRight);
  EXPECT_EQ(exercise(second).answerMark(0, 0), rsWrong);
}

TEST_F(ExerciseWindowTest, ScrollBarsAndIndicatorShowActivityOnlyWhileActive) {
  TExerciseWindow* w = openVerbs();
  EXPECT_EQ(h().charAt(scrollBarX, textTop), 0x1E) << "the up arrow";
  h().press(kbF6);
  EXPECT_NE(app()->deskTop->current, w);
  EXPECT_NE(h().charAt(scrollBarX, textTop), 0x1E) << "the scroll bar is hidden";
  EXPECT_EQ(h().charAt(3, 20), 0xC4) << "the indicator's single line";
  EXPECT_TRUE(h().line(20).find(" 1 ") != std::string::npos) << "the indicator stays";
  h().press(kbF6);
  EXPECT_EQ(h().charAt(scrollBarX, textTop), 0x1E);
  EXPECT_EQ(h().charAt(3, 20), 0xCD);
}

TEST_F(ExerciseWindowTest, ResizingRewrapsTheTextToTheNewWidth) {
  TExerciseWindow* w = openVerbs();
  h().press(kbCtrlF5);
  for (int i = 0; i < 10; ++i) h().press(kbLeft, kbLeftShiftState);
  h().press(kbEnter);
  EXPECT_EQ(w->size.x, TExerciseWindow::minWidth) << "no narrower than 36";
  EXPECT_EQ(w->exView->size.x, TExerciseWindow::minWidth - 2);
  EXPECT_EQ(exercise(w).getWidth(), TExerciseWindow::minWidth - 3);
  EXPECT_EQ(textLine(2), " 2  They ____ football and ____");
  EXPECT_EQ(textLine(3), "    tennis.");
  EXPECT_EQ(textLine(5), " 3  She ____ a book.");
}

TEST_F(ExerciseWindowTest, ClicksSelectTheSlotUnderTheMouseAndOtherButtonsDoNothing) {
  TExerciseWindow* w = openVerbs();
  h().click(textLeft + 9, textTop + 4);  // inside question 3's slot
  EXPECT_EQ(exercise(w).curQuestion, 2);
  EXPECT_EQ(textLine(4), " 3  She \x10___ a book.");
  EXPECT_EQ(w->indicator->currentQuestion(), 2) << "the indicator follows";
  h().rightClick(textLeft + 9, textTop);
  EXPECT_EQ(exercise(w).curQuestion, 2);
}

TEST_F(ExerciseWindowTest, SelectedTextIsDrawnInTheHighlightColour) {
  openVerbs();
  h().type("goes");
  const uchar normal = h().attrAt(textLeft + 1, textTop);
  h().doubleClick(textLeft + 8, textTop);  // selects back to the "g"
  const uchar highlight = 0x2F;            // a dialog input line's selected text
  EXPECT_NE(normal, highlight);
  EXPECT_TRUE(showsPicture(h().driver(), {textLeft, textTop},
                           {.text = {" 1  He ►goes_ to", "", " 2  They ____ fo"},
                            .colourMap = {"nnnnnnnnhhhhnnnn", "", "nnnnnnnnnnnnnnnn"},
                            .colours = {{'n', normal}, {'h', highlight}}}))
      << "only the selection, and no other line";
}

TEST_F(ExerciseWindowTest, UpAndDownMoveFromSlotToSlotAcrossQuestions) {
  TExerciseWindow* w = openVerbs();
  h().press(kbDown);
  h().press(kbDown);
  AnswerRef ref;
  exercise(w).getAnswerRef(ref);
  EXPECT_EQ(ref.text(), "2.2");
  EXPECT_EQ(h().cursor(), (TPoint{textLeft + 28, textTop + 2}));
  h().press(kbUp);
  h().press(kbUp);
  h().press(kbUp);  // nothing before the first slot
  exercise(w).getAnswerRef(ref);
  EXPECT_EQ(ref.text(), "1");
}

class LongExerciseTest : public ExerciseWindowTest {
 protected:
  TExerciseWindow* openLong() {
    startPastAbout();
    openBook();
    return openRow(2);
  }
  int deltaY(TExerciseWindow* w) { return w->exView->delta.y; }
};

TEST_F(LongExerciseTest, CtrlEAndCtrlXScrollByALineAndStopAtTheEdges) {
  TExerciseWindow* w = openLong();
  ASSERT_NE(w, nullptr);
  const int lastTop = w->exView->limit.y - w->exView->size.y;
  ASSERT_GT(lastTop, 0);
  h().press(kbCtrlE);  // at the top
  EXPECT_EQ(deltaY(w), 0);
  h().press(kbCtrlX);
  EXPECT_EQ(deltaY(w), 1);
  EXPECT_EQ(textLine(0), "") << "question 1's blank line is now at the top";
  EXPECT_EQ(textLine(1), " 2  Word ____ here.");
  h().press(kbCtrlPgDn);
  EXPECT_EQ(deltaY(w), lastTop);
  h().press(kbCtrlX);  // at the last line
  EXPECT_EQ(deltaY(w), lastTop);
  EXPECT_EQ(w->vScrollBar->value, lastTop) << "the scroll bar follows";
  h().press(kbCtrlPgUp);
  EXPECT_EQ(deltaY(w), 0);
}

TEST_F(LongExerciseTest, PageDownScrollsAPageAndTheCursorFollowsToTheFirstAnswerShown) {
  TExerciseWindow* w = openLong();
  const int page = w->exView->size.y - 1;
  h().press(kbPgDn);
  EXPECT_EQ(deltaY(w), page);
  TPoint cursor;
  exercise(w).getCursor(cursor);
  EXPECT_GE(cursor.y, page);
  EXPECT_LT(cursor.y, page + 2);
  for (int i = 0; i < 5; ++i) h().press(kbPgDn);
  EXPECT_EQ(deltaY(w), w->exView->limit.y - w->exView->size.y);
  h().press(kbPgUp);
  exercise(w).getCursor(cursor);
  EXPECT_LT(cursor.y, deltaY(w) + w->exView->size.y) << "the cursor stays on the page";
}

TEST_F(LongExerciseTest, TheWheelOverTheTextScrollsIt) {
  TExerciseWindow* w = openLong();
  h().wheel(10, 8, 1);
  EXPECT_EQ(deltaY(w), 3);
  h().wheel(10, 8, -2);
  EXPECT_EQ(deltaY(w), 0);
}

TEST_F(LongExerciseTest, ScrollBarChangesMoveTheText) {
  TExerciseWindow* w = openLong();
  h().click(scrollBarX, 19);  // the down arrow
  EXPECT_EQ(deltaY(w), 1);
  EXPECT_EQ(textLine(1), " 2  Word ____ here.");
}

TEST_F(ExerciseWindowTest, PageDownOnATextShorterThanTheViewStaysPut) {
  TExerciseWindow* w = openVerbs();
  h().press(kbPgDn);
  EXPECT_EQ(w->exView->delta.y, 0);
  EXPECT_EQ(exercise(w).curQuestion, 0);
  EXPECT_EQ(textLine(0), " 1  He \x10___ to school.");
}

}  // namespace

namespace {

// Squeezed by a small terminal, the window follows it; once the terminal is
// as big as before, the window has its own size and place back and shows
// its text from the top, as before.
TEST_F(ExerciseWindowTest, AfterTheTerminalShrinksAndGrowsBackTheWindowIsAsItWas) {
  TExerciseWindow* w = openVerbs();
  ASSERT_NE(w, nullptr);
  const TRect own = w->getBounds();
  const std::string before = h().screenText();
  for (auto [columns, rows] : {std::pair{50, 15}, std::pair{30, 10}, std::pair{60, 20}, std::pair{80, 25}}) {
    h().resize(columns, rows);
    EXPECT_LT(w->origin.y, app()->deskTop->size.y) << columns << "x" << rows;
    EXPECT_LE(w->origin.x + 5, app()->deskTop->size.x) << columns << "x" << rows;
  }
  EXPECT_EQ(w->getBounds(), own);
  EXPECT_EQ(w->exView->delta, (TPoint{0, 0}));
  EXPECT_EQ(textLine(0), " 1  He \x10___ to school.");
  EXPECT_TRUE(h().screenText() == before) << "the screen as before";
}

}  // namespace

namespace {

// A text longer than the squeezed window scrolls to keep the cursor in
// view; back at its own size the window shows the text as it did before.
TEST_F(LongExerciseTest, ScrollingToTheCursorInASqueezedWindowIsUndoneWhenItIsBackAtItsSize) {
  TExerciseWindow* w = openLong();
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 5; ++i) h().press(kbDown);
  const int before = deltaY(w);
  const std::string screen = h().screenText();
  h().resize(40, 10);
  EXPECT_GT(deltaY(w), before) << "the cursor kept in view";
  h().resize(80, 25);
  EXPECT_EQ(deltaY(w), before);
  EXPECT_TRUE(h().screenText() == screen) << "the screen as before";

  // Answers gone through while the window is small stay in view after it.
  h().resize(40, 10);
  for (int i = 0; i < 10; ++i) h().press(kbDown);
  h().resize(80, 25);
  TPoint cursor;
  exercise(w).getCursor(cursor);
  EXPECT_GE(cursor.y, deltaY(w));
  EXPECT_LT(cursor.y, deltaY(w) + w->exView->size.y);
}

}  // namespace
