// Drawing, colours and geometry of single views on the in-memory screen.
#include <gtest/gtest.h>

#include <sstream>

#include "tv/application.h"
#include "tv/platform/memory_driver.h"
#include "tv/screen.h"
#include "tv/window.h"

namespace {

// A program on a 40 x 12 screen without running its loop.
class ViewTest : public ::testing::Test {
 protected:
  // The driver must be in place before the application is constructed, and the destructor undoes
  // the two steps in reverse so that the application never outlives its screen.
  ViewTest() {
    tvplatform::setDriver(&driver);
    app = new TApplication;
  }
  ~ViewTest() override {
    TObject::destroy(app);
    tvplatform::setDriver(nullptr);
  }
  std::string screenRow(int y) {
    TScreen::flush();
    return driver.line(y);
  }
  uint8_t attr(int x, int y) {
    TScreen::flush();
    return driver.attrAt(x, y);
  }

  tvplatform::MemoryDriver driver{40, 12};
  TApplication* app = nullptr;
};

// Fills itself with one letter, so a test can tell from a screen cell whether this view was drawn
// there.
class TLetters : public TView {
 public:
  TLetters(const TRect& r, char c) : TView(r), c_(c) {}
  void draw() override {
    TDrawBuffer b;
    b.moveChar(0, c_, getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
  }
  TPalette& getPalette() const override {
    // Static because a reference is returned. The single entry sends colour 1 to entry 6 of the
    // owner's palette.
    static TPalette p("\x06", 1);
    return p;
  }

 private:
  char c_;
};

TEST_F(ViewTest, WritesAreClippedToTheViewAndItsOwners) {
  auto* w = new TWindow(TRect(2, 2, 12, 7), "W", wnNoNumber);
  app->deskTop->insert(w);
  auto* v = new TLetters(TRect(1, 1, 30, 3), 'x');  // wider than the window
  w->insert(v);
  // The view starts at screen column 3, so text from -3 loses "abc" and 'd' lands there. Column 10
  // gets letter index 10, 'k'.
  v->writeStr(-3, 0, "abcdefghijklmnopq", 1);
  // Window at desktop (2, 2) = screen (2, 3); interior from column 3.
  TScreen::flush();
  EXPECT_EQ(driver.charAt(3, 4), 'd');
  EXPECT_EQ(driver.charAt(10, 4), 'k');
  EXPECT_EQ(driver.charAt(11, 4), 'l');   // over the frame, as scroll bars are
  EXPECT_EQ(driver.charAt(12, 4), 0xB0);  // but not past the window
  EXPECT_EQ(driver.charAt(3, 5), 'x');
  EXPECT_EQ(driver.charAt(3, 6), ' ');  // below the view: the frame's interior
  EXPECT_EQ(driver.charAt(3, 7), 0xCD);
}

TEST_F(ViewTest, ColoursMapThroughEveryOwnersPalette) {
  auto* w = new TWindow(TRect(0, 0, 20, 8), "W", wnNoNumber);
  app->deskTop->insert(w);
  auto* v = new TLetters(TRect(1, 1, 5, 2), 'x');
  w->insert(v);
  // Entry 1 -> window entry 6 (scroller normal) -> application entry 13 = 0x1E.
  EXPECT_EQ(static_cast<uchar>(v->getColor(1)), 0x1E);
  // No redraw is needed: getColor() follows the owners' palettes on each call.
  w->palette = wpCyanWindow;
  EXPECT_EQ(static_cast<uchar>(v->getColor(1)), 0x3E);
  // A two-byte colour is mapped byte by byte, and index 1 picks the second result.
  EXPECT_EQ(v->getColor(0x0101)[1], 0x3E);
  EXPECT_EQ(v->mapColor(2), TView::errorAttr);  // past the palette's end
  // Entries are numbered from 1, so 0 is no entry either.
  EXPECT_EQ(v->mapColor(0), TView::errorAttr);
}

TEST_F(ViewTest, ViewsOutsideTheScreenOrHiddenDrawNothing) {
  // Larger than the desktop on all sides, which covers screen rows 1 to 10 between the menu bar
  // and the status line.
  auto* v = new TLetters(TRect(-5, -5, 60, 30), 'q');
  app->deskTop->insert(v);
  TScreen::flush();
  EXPECT_EQ(driver.charAt(0, 1), 'q');
  EXPECT_EQ(driver.charAt(39, 10), 'q');
  EXPECT_NE(driver.charAt(0, 0), 'q');  // the menu bar is in front
  v->hide();
  TScreen::flush();
  EXPECT_EQ(driver.charAt(5, 5), 0xB0);  // the background shows again
}

TEST_F(ViewTest, NothingIsDrawnWhileLockedAndAllOnUnlock) {
  // Locks are counted, so two calls need two unlocks before anything shows.
  app->deskTop->lock();
  app->deskTop->lock();
  app->deskTop->insert(new TLetters(TRect(0, 0, 10, 3), 'L'));
  TScreen::flush();
  EXPECT_EQ(driver.charAt(0, 1), 0xB0);
  app->deskTop->unlock();
  TScreen::flush();
  EXPECT_EQ(driver.charAt(0, 1), 0xB0);  // still locked once
  app->deskTop->unlock();
  TScreen::flush();
  EXPECT_EQ(driver.charAt(0, 1), 'L');
}

TEST_F(ViewTest, MakeLocalAndGlobalAreInverse) {
  auto* w = new TWindow(TRect(3, 2, 20, 9), "W", wnNoNumber);
  app->deskTop->insert(w);
  auto* v = new TLetters(TRect(1, 1, 5, 2), 'x');
  w->insert(v);
  // Column 3 + 1 = 4; row 2 + 1 = 3 on the desktop, plus 1 for the menu bar.
  EXPECT_EQ(v->makeGlobal({0, 0}), (TPoint{4, 4}));
  EXPECT_EQ(v->makeLocal({4, 4}), (TPoint{0, 0}));
  EXPECT_TRUE(v->mouseInView({7, 4}));
  // The view is four columns wide, 4 to 7, and its right edge is exclusive.
  EXPECT_FALSE(v->mouseInView({8, 4}));
}

TEST_F(ViewTest, GrowModesFollowTheOwnersSize) {
  auto* w = new TWindow(TRect(0, 0, 20, 10), "W", wnNoNumber);
  app->deskTop->insert(w);
  auto* right = new TLetters(TRect(18, 1, 19, 9), 'r');
  // Both x edges follow the owner's right side and the bottom its lower side. The window changes
  // by +10 and -2, so x becomes 28 to 29 and the bottom 7, while the top stays 1.
  right->growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  w->insert(right);
  w->growTo(30, 8);
  EXPECT_EQ(right->getBounds(), TRect(28, 1, 29, 7));
  EXPECT_EQ(w->frame->size, (TPoint{30, 8}));
}

TEST_F(ViewTest, LocateKeepsTheSizeLimits) {
  auto* w = new TWindow(TRect(0, 0, 20, 10), "W", wnNoNumber);
  app->deskTop->insert(w);
  w->growTo(3, 2);
  EXPECT_EQ(w->size, TWindow::minWinSize);
  w->growTo(500, 500);
  // The upper limit is the owner's size, here the whole desktop.
  EXPECT_EQ(w->size, app->deskTop->size);
}

TEST_F(ViewTest, CenteredViewsAreCentredOnInsertion) {
  auto* w = new TWindow(TRect(0, 0, 20, 6), "C", wnNoNumber);
  w->options |= ofCentered;
  app->deskTop->insert(w);
  // The desktop is 40 x 10: (40 - 20) / 2 = 10 and (10 - 6) / 2 = 2.
  EXPECT_EQ(w->origin, (TPoint{10, 2}));
}

TEST_F(ViewTest, CommandSetChangesAreBroadcastFromIdle) {
  class TListener : public TView {
   public:
    // Without this bit in the mask the view would not be sent broadcasts.
    explicit TListener(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++heard;
    }
    int heard = 0;
  };
  auto* l = new TListener(TRect(0, 0, 1, 1));
  app->deskTop->insert(l);
  TView::disableCommand(200);
  TView::disableCommand(201);
  // Both changes are reported by one broadcast, and the second idle() has nothing new to report.
  app->idle();
  app->idle();
  EXPECT_EQ(l->heard, 1);
  TView::disableCommand(200);  // no change
  app->idle();
  EXPECT_EQ(l->heard, 1);
}

}  // namespace

namespace {

TEST(AppPalettes, BlackWhiteAndMonochromeUseOnlyTheirFiveAttributes) {
  tvplatform::MemoryDriver driver(80, 25);
  tvplatform::setDriver(&driver);
  auto* app = new TApplication;
  for (short which : {apBlackWhite, apMonochrome}) {
    TProgram::appPalette = which;
    const TPalette& p = app->getPalette();
    // Entries run from 1 to 63, hence the loop bounds below.
    ASSERT_EQ(p.size(), 63);
    for (int i = 1; i <= 63; ++i) {
      const uchar a = p[i];
      EXPECT_TRUE(a == 0x07 || a == 0x0F || a == 0x70 || a == 0x78 || a == 0x7F) << which << " entry " << i;
    }
  }
  // appPalette is static and outlives this application, so it is set back to colour for later
  // tests as well as for the two checks.
  TProgram::appPalette = apColor;
  EXPECT_EQ(app->getPalette()[1], 0x71);
  EXPECT_EQ(app->getPalette()[63], 0x00);
  TObject::destroy(app);
  tvplatform::setDriver(nullptr);
}

}  // namespace

TEST(ViewStream, RecordRoundTripsPlaceSizeCursorAndFlags) {
  TView original(TRect(3, 4, 23, 9));
  original.cursor = TPoint{5, 2};
  original.growMode = gfGrowHiX | gfGrowHiY;
  original.helpCtx = 1003;
  original.options |= ofSelectable;
  std::stringbuf buf;
  opstream os(&buf);
  // Calls write() directly, so the buffer holds the bare record without tag, class name or
  // brackets, and read() below must be called the same way.
  original.write(os);

  // Starts with different bounds, so matching values can only have come from the record.
  TView copy(TRect(0, 0, 1, 1));
  ipstream is(&buf);
  copy.read(is);
  EXPECT_EQ(copy.origin.x, 3);
  EXPECT_EQ(copy.origin.y, 4);
  // The constructor takes corners, but size is their difference: 23 - 3 = 20 and 9 - 4 = 5.
  EXPECT_EQ(copy.size.x, 20);
  EXPECT_EQ(copy.size.y, 5);
  EXPECT_EQ(copy.cursor.x, 5);
  EXPECT_EQ(copy.growMode, gfGrowHiX | gfGrowHiY);
  EXPECT_EQ(copy.helpCtx, 1003);
  EXPECT_EQ(copy.options, original.options);
  EXPECT_EQ(copy.state, original.state);
  EXPECT_EQ(copy.eventMask, original.eventMask);
}
