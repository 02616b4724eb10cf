// The exercise view's update protocol, scrolling and key handling, watched
// through a scripted exercise.
#include "views/ex_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/commands.h"
#include "scripted_exercise.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace {

// Views are released through TObject::destroy(), which shuts them down before freeing them; a
// plain delete would skip that step.
struct ViewDeleter {
  void operator()(TView* v) const { TObject::destroy(v); }
};

class ExViewTest : public ::testing::Test {
 protected:
  // A 20 x 10 view over a text of 40 columns and 50 lines.
  void make(int textWidth = 40, int lines = 50, std::vector<TPoint> places = {{4, 0}}) {
    // The plain pointer lets tests change the exercise's flags and text and read its counters
    // while the view uses it. A second call replaces both the exercise and the view.
    ex = new ScriptedExercise(textWidth, lines, std::move(places));
    view.reset(new TExView(TRect(0, 0, 20, 10), ex));
  }
  TEvent key(ushort keyCode) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    view->handleEvent(e);
    // The event is returned so that a test can tell a consumed key, evNothing, from one passed on,
    // still evKeyDown.
    return e;
  }
  // Sets the offset directly, bypassing the limits and the update that scrollTo() brings.
  void scrolled(int x, int y) { view->delta = TPoint{x, y}; }

  ScriptedExercise* ex = nullptr;
  std::unique_ptr<TExView, ViewDeleter> view;
};

TEST_F(ExViewTest, UpdatesWaitForTheLastUnlock) {
  make();
  // Locks nest: the first unlock() takes the count from 2 to 1 and the request stays pending; the
  // second reaches 0 and carries it out. The exercise's clears counter shows how many updates ran.
  view->lock();
  view->lock();
  view->update(TExView::upScrolled);
  view->unlock();
  EXPECT_EQ(ex->clears, 0);
  EXPECT_EQ(view->pendingUpdate, TExView::upScrolled);
  view->unlock();
  EXPECT_EQ(ex->clears, 1);
  EXPECT_EQ(view->pendingUpdate, 0);
  view->unlock();  // not locked: nothing, and the count stays at 0
  EXPECT_EQ(view->lockCount, 0);
  EXPECT_EQ(ex->clears, 1);
}

TEST_F(ExViewTest, AnUpdateWithNothingToDoLeavesTheModelAlone) {
  make();
  view->update(0);
  EXPECT_EQ(ex->clears, 0);
  // The flags raised by the exercise are reason enough to update, even when the caller asks for
  // nothing. The update then clears them, so the same change is not drawn twice.
  ex->flags = ufLine;
  view->update(0);
  EXPECT_EQ(ex->clears, 1);
  EXPECT_EQ(ex->flags, 0);
}

TEST_F(ExViewTest, ScrollToKeepsTheOffsetInsideTheText) {
  struct Case {
    int textWidth, lines, x, y;
    TPoint expected;
  };
  // The largest offset is the text size less the view size: 40 - 20 = 20 across and 50 - 10 = 40
  // down. For a text smaller than the view this would be negative, so the offset stays at 0.
  for (const Case& c : {Case{40, 50, -5, -5, {0, 0}}, Case{40, 50, 100, 100, {20, 40}}, Case{40, 50, 7, 3, {7, 3}},
                        Case{10, 5, 3, 3, {0, 0}}}) {
    make(c.textWidth, c.lines);
    view->scrollTo(c.x, c.y);
    EXPECT_EQ(view->delta, c.expected) << c.x << "," << c.y << " in " << c.textWidth << "x" << c.lines;
  }
}

TEST_F(ExViewTest, ScrollingToTheSameOffsetAsksForNoUpdate) {
  make();
  view->scrollTo(0, 0);
  EXPECT_EQ(ex->clears, 0);
  view->scrollTo(0, 1);
  EXPECT_EQ(ex->clears, 1);
}

TEST_F(ExViewTest, ATextThatChangedSizeBringsTheCursorLineIntoView) {
  make(40, 50, {{4, 30}});
  ex->flags = ufLineCount;
  view->update(0);
  EXPECT_EQ(view->delta.y, 21) << "the cursor line is the last one shown";
  EXPECT_EQ(view->cursor, (TPoint{4, 9}));

  ex->places = {{4, 5}};
  ex->totalLines = 12;  // the text got shorter
  ex->flags = ufLineCount;
  view->update(0);
  EXPECT_EQ(view->delta.y, 2);
}

TEST_F(ExViewTest, CtrlEAndCtrlXScrollALineAndAreConsumedEvenAtTheEdges) {
  make();
  EXPECT_EQ(key(kbCtrlE).what, evNothing);  // at the top
  EXPECT_EQ(view->delta.y, 0);
  EXPECT_EQ(key(kbCtrlX).what, evNothing);
  EXPECT_EQ(view->delta.y, 1);
  // Offset 40 is the lowest for 50 lines in ten rows, so the key has nowhere to scroll but must
  // still be consumed.
  scrolled(0, 40);
  EXPECT_EQ(key(kbCtrlX).what, evNothing);  // at the last line
  EXPECT_EQ(view->delta.y, 40);
}

TEST_F(ExViewTest, HomeAndEndScrollSidewaysAndArePassedOn) {
  make();
  // End scrolls to 40 - 20 = 20 but leaves the event standing, so that later handling can still
  // use the key. The Ctrl+PgUp and Ctrl+PgDn pair is consumed instead.
  TEvent end = key(kbEnd);
  EXPECT_EQ(end.what, evKeyDown);
  EXPECT_EQ(view->delta.x, 20);
  TEvent home = key(kbHome);
  EXPECT_EQ(home.what, evKeyDown);
  EXPECT_EQ(view->delta.x, 0);
  EXPECT_EQ(key(kbCtrlPgDn).what, evNothing);
  EXPECT_EQ(view->delta.y, 40);
  EXPECT_EQ(key(kbCtrlPgUp).what, evNothing);
  EXPECT_EQ(view->delta.y, 0);
}

TEST_F(ExViewTest, PageDownStopsWhereTheCursorCanAdvanceNoFurther) {
  make(40, 50, {{4, 0}, {4, 2}, {4, 4}});
  EXPECT_EQ(key(kbPgDn).what, evNothing);
  EXPECT_EQ(view->delta.y, 9);
  EXPECT_EQ(ex->current, 2) << "the last answer, still above the page";
  // Two moves reach the last answer and a third may find no more; a higher count would mean the
  // search goes on after it has failed.
  EXPECT_LE(ex->nextCalls, 3);
}

TEST_F(ExViewTest, PageDownOnAShortTextLeavesTheOffsetAtZero) {
  // Six lines fit into ten rows, so there is no page to turn and the answer stays the first one
  // too.
  make(40, 6, {{4, 0}, {4, 2}});
  key(kbPgDn);
  EXPECT_EQ(view->delta.y, 0);
  EXPECT_EQ(ex->current, 0);
}

TEST_F(ExViewTest, ResizingRewrapsAtTheNewWidthMinusOne) {
  make();
  view->changeBounds(TRect(0, 0, 30, 10));
  // A single entry shows that one resize wraps the text once.
  ASSERT_EQ(ex->widths.size(), 1u);
  EXPECT_EQ(ex->widths[0], 29);
}

TEST_F(ExViewTest, ScrollBarChangesCopyTheValueOnlyWhenItDiffers) {
  make();
  auto* bar = new TScrollBar(TRect(0, 0, 1, 10));
  view->setVScrollBar(bar);
  TEvent e;
  e.what = evBroadcast;
  e.message.command = cmScrollBarChanged;
  e.message.infoPtr = bar;
  view->handleEvent(e);
  EXPECT_EQ(ex->clears, 0) << "same value: no redraw";
  // Writing the field directly leaves the view unaware of the new value until the broadcast below
  // reaches it.
  bar->value = 3;
  // The type is set again because a handler may have cleared the event to evNothing.
  e.what = evBroadcast;
  e.message.infoPtr = bar;
  view->handleEvent(e);
  EXPECT_EQ(view->delta.y, 3);
  EXPECT_EQ(ex->clears, 1);
  TObject::destroy(bar);
}

TEST_F(ExViewTest, OnlyTheLeftButtonLocatesAndADoubleClickExtendsWithoutScrolling) {
  // At offset (5, 2) this cursor place is outside the view, so scrolling to the cursor would show
  // up as a changed offset.
  make(40, 50, {{30, 0}});
  view->setState(sfSelected, true);  // as the current view of its window
  scrolled(5, 2);
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = TPoint{3, 4};
  e.mouse.buttons = mbRightButton;
  view->handleEvent(e);
  EXPECT_TRUE(ex->located.empty());
  EXPECT_EQ(e.what, evMouseDown) << "passed on";

  e.mouse.buttons = mbLeftButton;
  e.mouse.eventFlags = meDoubleClick;
  e.mouse.doubleClick = true;
  view->handleEvent(e);
  ASSERT_EQ(ex->located.size(), 1u);
  // The exercise gets text coordinates, mouse position plus offset: (3 + 5, 4 + 2) = (8, 6).
  EXPECT_EQ(ex->located[0].x, 8);
  EXPECT_EQ(ex->located[0].y, 6);
  EXPECT_TRUE(ex->located[0].extend);
  EXPECT_EQ(view->delta, (TPoint{5, 2})) << "no scrolling";

  e.what = evMouseDown;
  e.mouse.where = TPoint{50, -3};  // clamped into the view
  e.mouse.buttons = mbLeftButton;
  e.mouse.eventFlags = 0;
  e.mouse.doubleClick = false;
  view->handleEvent(e);
  ASSERT_EQ(ex->located.size(), 2u);
  // (50, -3) is first clamped to (19, 0), the view's top right cell; adding the offset gives (24,
  // 2).
  EXPECT_EQ(ex->located[1].x, 24);
  EXPECT_EQ(ex->located[1].y, 2);
  EXPECT_FALSE(ex->located[1].extend);
}

// Counts the close requests it gets instead of closing.
class TCountingWindow : public TWindow {
 public:
  TCountingWindow() : TWindow(TRect(0, 0, 20, 5), "child", wnNoNumber) {}
  // The base class is not called, so a close request cannot free the window and its count can be
  // read after the view is gone.
  void handleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == cmClose) {
      ++closeRequests;
      clearEvent(event);
    }
  }
  int closeRequests = 0;
};

TEST_F(ExViewTest, PickListBroadcastsMoveTheAnswerAndAClosingPickListIsForgotten) {
  make(40, 50, {{4, 0}, {4, 2}});
  TEvent e;
  e.what = evBroadcast;
  e.message.command = cmPickDown;
  view->handleEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(ex->current, 1);
  e.what = evBroadcast;
  e.message.command = cmPickUp;
  view->handleEvent(e);
  EXPECT_EQ(ex->current, 0);

  auto* pickList = new TCountingWindow;
  auto* answerBox = new TCountingWindow;
  view->childWindows.insert(pickList);
  view->childWindows.insert(answerBox);
  // The closing window is named by infoPtr and must leave the list; otherwise the view would later
  // send a close request to a window that no longer exists.
  e.what = evBroadcast;
  e.message.command = cmPickListClosing;
  e.message.infoPtr = pickList;
  view->handleEvent(e);
  EXPECT_EQ(view->childWindows.getCount(), 1);

  view.reset();  // shut down: the windows still listed are asked to close
  EXPECT_EQ(pickList->closeRequests, 0);
  EXPECT_EQ(answerBox->closeRequests, 1);
  // The windows counted the request instead of closing and belong to no group, so the test frees
  // them itself.
  TObject::destroy(pickList);
  TObject::destroy(answerBox);
}

TEST_F(ExViewTest, StreamsItsViewPartAndStartsUnlocked) {
  make();
  // Locking before writing shows that the count is not carried over: a copy that started locked
  // would hold back its updates with nobody to unlock it.
  view->lock();
  std::stringbuf out;
  opstream os(&out);
  os.writePointer(view.get());
  std::stringbuf in(out.str());
  ipstream is(&in);
  std::unique_ptr<TExView, ViewDeleter> back(is.readPointer<TExView>());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->size, view->size);
  EXPECT_EQ(back->lockCount, 0);
  EXPECT_EQ(back->hScrollBar, nullptr);
  // A restored view has no exercise and reports itself invalid until it gets one.
  EXPECT_FALSE(back->valid(cmValid)) << "the exercise is not streamed";
  view->unlock();
}

}  // namespace
