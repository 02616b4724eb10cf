// Modal loops, the timer class, shutting down and the status line, through
// the whole test application.
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/scroll_bar.h"
#include "tv/status_line.h"

namespace {

using ProgramTest = AppTest;

TEST_F(ProgramTest, ModalWindowRunsUntilEndModal) {
  post(cmTestModal);
  EXPECT_TRUE(h.contains(" Modal "));
  ASSERT_NE(TView::TheTopView, nullptr);
  EXPECT_TRUE(TView::TheTopView->getState(sfModal));
  h.press(kbF2);  // the status line turns F2 into a command; the modal window ignores it
  EXPECT_TRUE(h.contains(" Modal "));
  h.press(kbEnter);
  EXPECT_EQ(app().modalResults, std::vector<ushort>{cmOK});
  EXPECT_FALSE(h.contains(" Modal "));
  EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(ProgramTest, ModalLoopRunsUntilTheViewAcceptsTheEndCommand) {
  post(cmTestModal);
  static_cast<TModalWindow*>(TView::TheTopView)->refuse = true;
  h.press(kbEnter);
  EXPECT_TRUE(h.contains(" Modal "));
  h.press(kbEsc);
  EXPECT_EQ(app().modalResults, std::vector<ushort>{cmCancel});
}

TEST_F(ProgramTest, CloseIconOfAModalWindowCancelsIt) {
  post(cmTestModal);
  const auto title = h.find("[\u25A0]");
  ASSERT_TRUE(title);
  h.click(title->x + 1, title->y);
  EXPECT_EQ(app().modalResults, std::vector<ushort>{cmCancel});
}

TEST_F(ProgramTest, ModalLoopRestoresTheCommandSet) {
  app().openWindow(TRect(0, 0, 30, 10), "One", 1);
  h.settle();
  EXPECT_TRUE(TView::commandEnabled(cmClose));
  post(cmTestModal);
  TView::disableCommand(cmClose);
  h.press(kbEsc);
  EXPECT_TRUE(TView::commandEnabled(cmClose));
  EXPECT_EQ(app().deskTop->current->owner, app().deskTop);
}

TEST_F(ProgramTest, EndingTheTestInsideAModalLoopUnwindsCleanly) {
  app().openWindow(TRect(0, 0, 30, 10), "One", 1);
  post(cmTestModal);
  h.press(kbCtrlF5);  // and the keyboard move loop inside it
  // The harness's destructor unwinds both loops; the sanitizer build checks
  // that nothing leaks.
}

TEST_F(ProgramTest, QuitEndsTheProgram) {
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
  EXPECT_EQ(h.app(), nullptr);
  h.press(kbAltX);  // input after the end is ignored
}

TEST_F(ProgramTest, TimerEventsFollowTheFakeClock) {
  EXPECT_EQ(app().timerEvents, 0);
  h.advance(std::chrono::seconds(61));
  // One every 18 ticks of 1/18.2 s.
  EXPECT_GE(app().timerEvents, 60);
  EXPECT_LE(app().timerEvents, 62);
}

TEST_F(ProgramTest, TimerEventsReachViewsThatListen) {
  class TTimerCounter : public TView {
   public:
    explicit TTimerCounter(const TRect& r) : TView(r) { eventMask |= evTimer; }
    void handleEvent(TEvent& e) override {
      if (e.what == evTimer && e.message.command == cmTimerTick) ++count;
    }
    int count = 0;
  };
  auto* w = app().openWindow(TRect(0, 0, 30, 10), "Clock", 1);
  auto* counter = new TTimerCounter(TRect(1, 1, 5, 2));
  w->insert(counter);
  h.advance(std::chrono::seconds(10));
  EXPECT_GE(counter->count, 9);
}

TEST_F(ProgramTest, StatusLineItemsRespondToTheMouse) {
  h.click(25, 24);  // "F2 Open"
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestOpen});
  h.click(75, 24);  // past the items
  EXPECT_EQ(app().commands.size(), 1u);
  // Pressed on an item, released elsewhere: nothing.
  h.mouseDown(25, 24);
  EXPECT_EQ(h.attrAt(25, 24), 0x20);  // highlighted while held
  EXPECT_EQ(h.attrAt(22, 24), 0x24);  // its hot key
  h.mouseUp(50, 10);
  EXPECT_EQ(app().commands.size(), 1u);
  EXPECT_EQ(h.attrAt(25, 24), 0x70);
}

TEST_F(ProgramTest, StatusLineShowsDisabledItemsGrey) {
  TView::disableCommand(cmTestOpen);
  h.settle();
  EXPECT_EQ(h.attrAt(23, 24), 0x78);
  h.press(kbF2);
  EXPECT_TRUE(app().commands.empty());
}

TEST_F(ProgramTest, CursorFollowsTheFocusedView) {
  class TCursorView : public TView {
   public:
    explicit TCursorView(const TRect& r) : TView(r) { options |= ofSelectable; }
  };
  auto* w = app().openWindow(TRect(5, 5, 30, 15), "Cursor", 1);
  auto* v = new TCursorView(TRect(1, 1, 20, 8));
  w->insert(v);
  v->setCursor(3, 2);
  v->showCursor();
  h.settle();
  EXPECT_TRUE(h.cursorVisible());
  EXPECT_EQ(h.cursor(), (TPoint{5 + 1 + 3, 1 + 5 + 1 + 2}));
  // Covered by a window in front: hidden.
  app().openWindow(TRect(0, 0, 40, 20), "Cover", 2);
  h.settle();
  EXPECT_FALSE(h.cursorVisible());
}

TEST_F(ProgramTest, OnlyChangedCellsReachTheTerminal) {
  h.settle();
  EXPECT_EQ(h.driver().lastChangedCells(), 0);
  h.press(kbF10);  // highlights "File"
  EXPECT_GT(h.driver().lastChangedCells(), 0);
  EXPECT_LT(h.driver().lastChangedCells(), 40);  // the item and the status line
}

TEST_F(ProgramTest, BlackAndWhiteAndMonochromePalettes) {
  TProgram::appPalette = apMonochrome;
  app().redraw();
  h.settle();
  EXPECT_EQ(h.attrAt(5, 5), 0x07);  // desktop
  EXPECT_EQ(h.attrAt(5, 0), 0x70);  // menu bar
  TProgram::appPalette = apColor;
  app().redraw();
  h.settle();
  EXPECT_EQ(h.attrAt(5, 5), 0x71);
}

TEST(Harness, AnApplicationThatFailsToStartFailsTheCall) {
  struct TBroken : TTestApp {
    TBroken() : TProgInit(&TTestApp::initStatusLine, &TTestApp::initMenuBar, &TTestApp::initDeskTop) {
      throw std::runtime_error("Unable to load.");
    }
  };
  EXPECT_THROW(UiHarness h([] { return new TBroken; }), std::runtime_error);
  EXPECT_FALSE(tvplatform::hasDriver());
}

TEST(ProgramWithoutColours, PicksTheMonochromePalette) {
  UiHarness h([] { return new TTestApp; }, 80, 25, false);
  EXPECT_EQ(TProgram::appPalette, apMonochrome);
  EXPECT_EQ(h.attrAt(5, 5), 0x07);
}

}  // namespace
