// The free-memory gadget: hidden at start, toggled by Backspace on the
// desktop (but not while an input line takes the key), refreshed by the
// timer.
#include <string>

#include "app/heap_view.h"
#include "gap_fill_app_fixture.h"
#include "tv/input_line.h"

namespace {

using HeapViewTest = GapFillAppTest;

// Columns 67 to 79 of the top row, the gadget's place on a screen 80 columns wide; after a resize
// this cut no longer fits.
std::string gadget(UiHarness& h) { return h.line(0).substr(67, 13); }

TEST_F(HeapViewTest, HiddenAtStartInTheLastThirteenColumnsOfTheMenuBarRow) {
  ASSERT_NE(app().heapView, nullptr);
  EXPECT_FALSE(app().heapView->state & sfVisible);
  EXPECT_EQ(app().heapView->getBounds(), TRect(67, 0, 80, 1));
  EXPECT_EQ(app().heapView->owner, &app());
  EXPECT_EQ(gadget(h), std::string(13, ' '));
}

TEST_F(HeapViewTest, BackspaceOnTheDesktopTogglesIt) {
  h.press(kbBack);
  EXPECT_TRUE(app().heapView->state & sfVisible);
  // The text has 12 characters and the view 13 columns, so a blank follows it.
  EXPECT_EQ(gadget(h), std::string(THeapView::text) + " ");
  h.press(kbCtrlH);
  EXPECT_FALSE(app().heapView->state & sfVisible);
  EXPECT_EQ(gadget(h), std::string(13, ' '));
}

// Where Backspace sends DEL the terminal's Ctrl+H is Ctrl+Backspace: on the
// bare desktop, where no view takes it, it toggles the heap view too.
TEST_F(HeapViewTest, CtrlBackspaceThatNoViewTakesTogglesItAsCtrlH) {
  h.press(kbCtrlBack, kbCtrlState);
  EXPECT_TRUE(app().heapView->state & sfVisible);
  h.press(kbCtrlBack, kbCtrlState);
  EXPECT_FALSE(app().heapView->state & sfVisible);
}

TEST_F(HeapViewTest, BackspaceInAnInputLineEditsTheTextInstead) {
  auto* w = new TStandInWindow(TRect(0, 0, 30, 5));
  auto* line = new TInputLine(TRect(1, 1, 20, 2), 10);
  w->insert(line);
  // Inserting the window gives its input line the focus, so the line gets Backspace before the
  // desktop can: ab becomes a and the gadget stays hidden.
  desk().insert(w);
  h.type("ab");
  h.press(kbBack);
  EXPECT_STREQ(line->data, "a");
  EXPECT_FALSE(app().heapView->state & sfVisible);
}

TEST_F(HeapViewTest, TheFigureIsTheFreeMemoryRightAlignedInTwelveColumns) {
  const int32_t free = THeapView::heapFree();
  const std::string text = THeapView::text;
  ASSERT_EQ(text.size(), 12u);
  if (free >= 0) {
    EXPECT_EQ(std::stol(text), free);
  } else {
    // A negative figure means there is no number to show; five blanks and the seven characters of
    // the words fill the same 12 columns.
    EXPECT_EQ(text, "     No heap");
  }
}

TEST_F(HeapViewTest, TheTimerRefreshesItOnceTheIntervalHasPassed) {
  THeapView* view = app().heapView;
  h.press(kbBack);  // shown: hidden, it has nothing to refresh
  h.advance(std::chrono::seconds(1));
  EXPECT_EQ(view->nextUpdate, TGapFillAp::lastTick + 18);
  const int32_t next = view->nextUpdate;
  // A timer event that is not past nextUpdate measures nothing.
  TEvent e;
  e.what = evTimer;
  e.message.command = cmTimerTick;
  e.message.infoLong = next;
  view->handleEvent(e);
  EXPECT_EQ(view->nextUpdate, next);
  e.message.infoLong = next + 1;
  view->handleEvent(e);
  EXPECT_EQ(view->nextUpdate, next + 1 + 18);
  EXPECT_EQ(e.what, evTimer);  // left for the other views
}

}  // namespace

namespace {

TEST_F(HeapViewTest, ItStaysAtTheRightEndOfTheMenuBarWhenTheTerminalGrows) {
  h.press(kbBack);
  h.resize(100, 30);
  // Twenty more columns move the view from 67 to 87, with its width of 13 unchanged. The last
  // character of the text is then at 87 + 11 = 98, and column 99 is the blank.
  EXPECT_EQ(app().heapView->getBounds(), TRect(87, 0, 100, 1));
  EXPECT_EQ(static_cast<char>(h.charAt(98, 0)), THeapView::text[11]);  // 12 characters in 13 columns
}

}  // namespace
