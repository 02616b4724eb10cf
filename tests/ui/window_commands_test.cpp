// Exercise windows on the desktop: their numbers, the commands enabled
// while they are open, and Close all and quitting, which ask one question
// for every window.
#include <functional>
#include <string>
#include <vector>

#include <new>

#include "gap_fill_app_fixture.h"
#include "tv/safety_pool.h"

namespace {

using WindowCommandsTest = GapFillAppTest;

const ushort kWindowCommands[] = {cmMarkAll, cmMarkCurrent, cmClearMarks, cmResize, cmZoom,
                                  cmCascade, cmTile,        cmNext,       cmPrev,   cmCloseAll};

void expectWindowCommands(bool enabled) {
  for (ushort c : kWindowCommands) EXPECT_EQ(TView::commandEnabled(c), enabled) << "command " << c;
}

TEST_F(WindowCommandsTest, AtStartOnlyOpenBookOfTheBookAndWindowCommandsIsEnabled) {
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
  EXPECT_FALSE(TView::commandEnabled(cmCloseBook));
  expectWindowCommands(false);
}

TEST_F(WindowCommandsTest, NineWindowsAreNumberedOneToNineAndATenthGoesWithout) {
  std::vector<TStandInWindow*> windows;
  for (int i = 0; i < 10; ++i) windows.push_back(openWindow());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(windows[i]->number, i + 1);
  EXPECT_EQ(windows[9]->number, 0);
  EXPECT_EQ(app().windowNumbers.usedMask, 0x1FF);
  EXPECT_EQ(windows[9]->helpCtx, hcExerciseWindow);

  closeWindow(windows[9]);  // no number: the mask stays as it is
  EXPECT_EQ(app().windowNumbers.usedMask, 0x1FF);
  closeWindow(windows[3]);
  EXPECT_EQ(app().windowNumbers.usedMask, 0x1F7);
  EXPECT_EQ(openWindow()->number, 4);
}

TEST_F(WindowCommandsTest, AltDigitSelectsTheWindowWithThatNumber) {
  TStandInWindow* first = openWindow("First");
  openWindow("Second");
  EXPECT_NE(desk().current, first);
  h.press(kbAlt1);
  EXPECT_EQ(desk().current, first);
}

TEST_F(WindowCommandsTest, WindowCommandsFollowTheNumberedWindows) {
  TStandInWindow* one = openWindow();
  expectWindowCommands(true);
  TStandInWindow* two = openWindow();
  TStandInWindow* three = openWindow();
  closeWindow(one);
  expectWindowCommands(true);  // windows 2 and 3 are still open
  closeWindow(two);
  closeWindow(three);
  expectWindowCommands(false);
  EXPECT_EQ(openWindow()->number, 1);
  expectWindowCommands(true);
}

TEST_F(WindowCommandsTest, WindowCommandsFollowEveryExerciseWindowAlsoTheUnnumberedTenth) {
  std::vector<TStandInWindow*> windows;
  for (int i = 0; i < 10; ++i) windows.push_back(openWindow());
  for (int i = 0; i < 9; ++i) closeWindow(windows[i]);
  EXPECT_EQ(app().windowNumbers.usedMask, 0);
  expectWindowCommands(true);  // the tenth, without a number, is still open
  closeWindow(windows[9]);
  expectWindowCommands(false);
}

TEST_F(WindowCommandsTest, CloseAllIsEnabledWhileTheBookOrAnExerciseWindowIsOpen) {
  runInApp([this] { app().updateCommands(1); });  // as the book dialog does
  TStandInWindow* w = openWindow();
  closeWindow(w);
  EXPECT_FALSE(TView::commandEnabled(cmMarkAll));
  EXPECT_TRUE(TView::commandEnabled(cmCloseAll));  // the contents dialog is still open
  w = openWindow();
  runInApp([this] { app().updateCommands(-1); });  // the book closed, a window is left
  EXPECT_TRUE(TView::commandEnabled(cmCloseAll));
  closeWindow(w);
  EXPECT_FALSE(TView::commandEnabled(cmCloseAll));
}

TEST_F(WindowCommandsTest, ANewWindowIsNumberedOnlyWhenItAsksForANumber) {
  auto* w = new TStandInWindow(TRect(0, 0, 30, 8));
  w->number = 7;
  post(evCommand, cmInsertWindow, w);
  EXPECT_EQ(w->number, 7);
  EXPECT_EQ(app().windowNumbers.usedMask, 0);
  EXPECT_EQ(w->owner, &desk());
}

TEST_F(WindowCommandsTest, TileAndCascadeUseTheWholeDesktop) {
  TStandInWindow* a = openWindow();
  TStandInWindow* b = openWindow();
  post(evCommand, cmTile);
  EXPECT_EQ(a->size.y, desk().size.y);
  EXPECT_EQ(a->size.x + b->size.x, desk().size.x);
  post(evCommand, cmCascade);
  EXPECT_EQ(b->getBounds().b, desk().getExtent().b);
}

TEST_F(WindowCommandsTest, CloseAllAsksOnceThenClosesEveryWindowAndDisablesTheWindowCommands) {
  for (int i = 0; i < 3; ++i) openWindow();
  post(evCommand, cmCloseAll);
  ASSERT_TRUE(h.contains("Close all windows?"));
  EXPECT_FALSE(h.contains("Answers in")) << "stand-in windows hold no answers";
  h.press(kbEnter);
  EXPECT_EQ(desk().current, nullptr);
  EXPECT_EQ(app().windowNumbers.usedMask, 0);
  expectWindowCommands(false);
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
}

// Cancel in the one question leaves every window open: none is closed
// before the learner has agreed to all of it.
TEST_F(WindowCommandsTest, CancelInTheOneQuestionKeepsEveryWindow) {
  struct Case {
    const char* name;
    std::function<void()> ask;
    const char* question;
  };
  const Case cases[] = {
      {"Close all", [this] { post(evCommand, cmCloseAll); }, "Close all windows?"},
      {"Alt+X", [this] { h.press(kbAltX); }, "Quit?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TStandInWindow*> windows{openWindow("First"), openWindow("Second"), openWindow("Front")};
    c.ask();
    ASSERT_TRUE(h.contains(c.question));
    h.press(kbEsc);
    EXPECT_FALSE(h.finished());
    for (TStandInWindow* w : windows) EXPECT_TRUE(desk().hasSubview(w));
    EXPECT_EQ(desk().current, windows.back());
    expectWindowCommands(true);
    post(evCommand, cmCloseAll);
    h.press(kbEnter);
  }
}

TEST_F(WindowCommandsTest, QuittingAsksOnlyWhileWindowsAreOpen) {
  openWindow();
  h.press(kbAltX);
  ASSERT_TRUE(h.contains("Quit?"));
  h.press(kbEnter);
  EXPECT_TRUE(h.finished());
}

TEST_F(WindowCommandsTest, QuittingWithoutWindowsAsksNothing) {
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
}

// Ctrl+C is a key: where no view takes it, it quits as Alt+X does, and every
// window is asked first.
TEST_F(WindowCommandsTest, CtrlCNobodyTakesQuitsAfterTheOneQuestion) {
  TStandInWindow* window = openWindow();
  h.press(kbCtrlC, kbCtrlState);
  ASSERT_TRUE(h.contains("Quit?"));
  h.press(kbEsc);
  EXPECT_FALSE(h.finished());
  EXPECT_TRUE(desk().hasSubview(window));
  h.press(kbCtrlC, kbCtrlState);
  h.press(kbEnter);
  EXPECT_TRUE(h.finished());
}

TEST_F(WindowCommandsTest, TheBookDialogClosingReenablesOpenBook) {
  // An unnumbered window that answers to "TDialog" is taken for the book
  // dialog; any other unnumbered window changes nothing.
  class TBookStandIn : public TStandInWindow {
   public:
    using TStandInWindow::TStandInWindow;
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmQueryClass &&
          std::string(static_cast<const char*>(e.message.infoPtr)) == "TDialog")
        clearEvent(e);
      else TStandInWindow::handleEvent(e);
    }
  };
  runInApp([this] { app().updateCommands(1); });
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook));
  EXPECT_TRUE(TView::commandEnabled(cmCloseBook));
  EXPECT_TRUE(TView::commandEnabled(cmCloseAll));

  auto* other = new TStandInWindow(TRect(0, 0, 30, 8), "Other");
  other->number = 0;
  desk().insert(other);
  closeWindow(other);
  EXPECT_FALSE(TView::commandEnabled(cmOpenBook));

  auto* book = new TBookStandIn(TRect(0, 0, 30, 8), "Book");
  book->number = 0;
  desk().insert(book);
  closeWindow(book);
  EXPECT_TRUE(TView::commandEnabled(cmOpenBook));
  EXPECT_FALSE(TView::commandEnabled(cmCloseBook));
  EXPECT_FALSE(TView::commandEnabled(cmCloseAll));
}

}  // namespace

namespace {

// Memory running out in the middle of an operation abandons the operation
// only: the learner reads the program's own words, and the program goes on
// with its reserve of memory restored.
TEST_F(WindowCommandsTest, MemoryRunningOutInAnOperationIsExplainedAndTheProgramGoesOn) {
  TStandInWindow* w = openWindow();
  runInApp([] { throw std::bad_alloc(); });
  ASSERT_TRUE(h.contains("Not enough memory to complete operation.")) << h.screenText();
  EXPECT_FALSE(h.contains("bad_alloc"));
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Not enough memory"));
  EXPECT_FALSE(safetyPool::used()) << "the reserve is back";
  EXPECT_TRUE(desk().hasSubview(w));
  h.press(kbAltX);
  ASSERT_TRUE(h.contains("Quit?"));
  h.press(kbEnter);
  EXPECT_TRUE(h.finished());
}

TEST_F(WindowCommandsTest, OutOfMemoryIsExplainedInItsOwnBox) {
  runInApp([this] { app().outOfMemory(); });
  const auto at = h.find("Not enough memory");
  ASSERT_TRUE(at);
  EXPECT_TRUE(h.contains("Close some windows and try again."));
  // The box spans desktop rows 7 to 14 (screen rows 8 to 15) from column 17.
  EXPECT_GT(at->y, 8);
  EXPECT_LT(at->y, 15);
  EXPECT_GT(at->x, 17);
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Not enough memory"));
}

}  // namespace
