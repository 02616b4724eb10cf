/*
 * Drives a vertical scroll bar and the scroller tied to it by mouse, wheel, keys and direct calls.
 * The bar's value and the scroller's delta.y must move together, and the scroller paints row
 * numbers so that the screen shows the offset as well. With 50 rows and 10 of them visible the
 * value runs from 0 to 40.
 */
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/scroller.h"

namespace {

class TTestScroller : public TScroller {
 public:
  using TScroller::TScroller;
  // Blanks the whole width before writing the text, so that each cell sent to the screen has been
  // set. The 16 characters of the line buffer are just enough for "row ", the longest int with its
  // sign, and the null.
  void draw() override {
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
      char line[16];
      std::snprintf(line, sizeof line, "row %d", delta.y + y);
      b.moveChar(0, ' ', getColor(1), size.x);
      b.moveStr(0, line, getColor(1));
      writeLine(0, y, size.x, 1, b);
    }
  }
};

class ScrollBarTest : public AppTest {
 protected:
  void SetUp() override {
    window = app().openWindow(TRect(0, 0, 30, 12), "Scroll", 1);
    bar = window->standardScrollBar(sbVertical | sbHandleKeyboard);
    // The null pointer stands for the horizontal bar, which this scroller does without.
    scroller = new TTestScroller(TRect(1, 1, 29, 11), nullptr, bar);
    window->insert(scroller);
    scroller->setLimit(28, 50);  // 50 rows, 10 shown
    h.settle();
  }
  // The bar is column 29, screen rows 2..11 (arrows at 2 and 11).
  TWindow* window = nullptr;
  TScrollBar* bar = nullptr;
  TScroller* scroller = nullptr;
};

TEST_F(ScrollBarTest, DrawsArrowsPageAndThumb) {
  EXPECT_EQ(h.charAt(29, 2), 0x1E);
  EXPECT_EQ(h.charAt(29, 11), 0x1F);
  EXPECT_EQ(h.charAt(29, 3), 0xFE);  // thumb at the top
  EXPECT_EQ(h.charAt(29, 4), 0xB1);
  EXPECT_EQ(h.attrAt(29, 4), 0x31);
  bar->setRange(0, 0);
  h.settle();
  EXPECT_EQ(h.charAt(29, 3), 0xB2);  // no range, no thumb
}

TEST_F(ScrollBarTest, ArrowsAndPageAreaScrollTheScroller) {
  h.click(29, 11);
  EXPECT_EQ(bar->value, 1);
  EXPECT_EQ(scroller->delta.y, 1);
  EXPECT_TRUE(h.line(2).find("row 1") != std::string::npos);
  h.click(29, 8);  // page area below the thumb: a page is size - 1 rows
  // 1 + (10 - 1) = 10; the arrow click after it takes one off.
  EXPECT_EQ(bar->value, 10);
  h.click(29, 2);
  EXPECT_EQ(bar->value, 9);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAsTheClockRuns) {
  h.mouseDown(29, 11);
  EXPECT_EQ(bar->value, 1);
  h.advance(std::chrono::seconds(1));
  // The press itself made the first step; the others come from the running clock, so the test
  // needs no real waiting.
  const int afterASecond = bar->value;
  EXPECT_GT(afterASecond, 5);
  h.mouseUp(29, 11);
  h.advance(std::chrono::seconds(1));
  EXPECT_EQ(bar->value, afterASecond);
}

TEST_F(ScrollBarTest, DraggingTheThumb) {
  // Rows 3 and 10 are the two ends of the track between the arrows.
  h.drag(29, 3, 29, 10);
  EXPECT_EQ(bar->value, bar->maxVal);
  EXPECT_EQ(scroller->delta.y, 40);
}

TEST_F(ScrollBarTest, KeysWhenAskedAndTheWheel) {
  h.press(kbDown);
  EXPECT_EQ(bar->value, 1);
  h.press(kbPgDn);
  EXPECT_EQ(bar->value, 10);
  h.press(kbCtrlPgDn);
  EXPECT_EQ(bar->value, 40);
  h.press(kbCtrlPgUp);
  EXPECT_EQ(bar->value, 0);
  h.wheel(29, 5, 2);
  // Three rows a notch: 0 + 2 * 3 = 6, then one notch back gives 3.
  EXPECT_EQ(bar->value, 6);
  h.wheel(10, 5, -1);  // over the scroller
  EXPECT_EQ(bar->value, 3);
}

TEST_F(ScrollBarTest, ChangedAndClickedBroadcastsReachTheOwner) {
  class TListener : public TView {
   public:
    // Without this bit in its mask the view would not be handed broadcasts. Its empty bounds let
    // it listen without covering anything.
    explicit TListener(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) ++changed;
      if (e.what == evBroadcast && e.message.command == cmScrollBarClicked) ++clicked;
    }
    int changed = 0, clicked = 0;
  };
  auto* listener = new TListener(TRect(0, 0, 0, 0));
  window->insert(listener);
  h.click(29, 11);
  EXPECT_EQ(listener->clicked, 1);
  EXPECT_EQ(listener->changed, 1);
  bar->setValue(bar->value);  // no change, no broadcast
  EXPECT_EQ(listener->changed, 1);
}

TEST_F(ScrollBarTest, ScrollToMovesBarAndView) {
  scroller->scrollTo(0, 20);
  h.settle();
  EXPECT_EQ(bar->value, 20);
  EXPECT_TRUE(h.line(2).find("row 20") != std::string::npos);
}

}  // namespace
