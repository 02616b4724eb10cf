#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/screen.h"

namespace {

class WindowTest : public AppTest {
 protected:
  // Window "One" behind "Two"; the desktop starts on screen row 1.
  void SetUp() override {
    one = app().openWindow(TRect(0, 0, 30, 10), "One", 1);
    two = app().openWindow(TRect(10, 3, 40, 13), "Two", 2);
    h.settle();
  }
  // Where the desktop puts a window of `size` that it centres.
  TPoint centredOrigin(TPoint size) {
    const TPoint desk = app().deskTop->size;
    return {(desk.x - size.x) / 2, (desk.y - size.y) / 2};
  }
  TWindow* one = nullptr;
  TWindow* two = nullptr;
};

constexpr uint8_t kSingleVertical = 0xB3, kDoubleVertical = 0xBA, kBackground = 0xB0;

TEST_F(WindowTest, FrontWindowClipsTheOneBehind) {
  EXPECT_EQ(h.line(1).substr(0, 3), "\u250C");                   // One: inactive, single line
  EXPECT_EQ(h.charAt(29, 2), kSingleVertical);                   // One's right edge above Two
  EXPECT_EQ(h.charAt(29, 6), ' ');                               // covered by Two's interior
  EXPECT_EQ(h.charAt(10, 6), kDoubleVertical);                   // Two's left edge, active
  EXPECT_EQ(h.charAt(0, 6), kSingleVertical);                    // One's left edge still shows
  EXPECT_TRUE(h.line(4).find("[\u25A0]") != std::string::npos);  // close icon on Two only
  EXPECT_TRUE(h.line(4).find(" Two ") != std::string::npos);
  EXPECT_EQ(h.line(1).find("[\u25A0]"), std::string::npos);
}

TEST_F(WindowTest, ShadowDarkensWhatIsBehindTheFrontWindow) {
  // Two columns right of Two from its second row, one row below it.
  EXPECT_EQ(h.charAt(40, 6), kBackground);
  EXPECT_EQ(h.attrAt(40, 6), 0x08);
  EXPECT_EQ(h.attrAt(41, 6), 0x08);
  EXPECT_EQ(h.attrAt(42, 6), 0x71);
  EXPECT_EQ(h.attrAt(40, 4), 0x71);  // not beside the top row
  EXPECT_EQ(h.attrAt(12, 14), 0x08);
  EXPECT_EQ(h.attrAt(11, 14), 0x71);
}

TEST_F(WindowTest, AltDigitBringsThatWindowToTheFront) {
  h.press(kbAlt1);
  EXPECT_EQ(app().deskTop->current, one);
  EXPECT_EQ(h.charAt(29, 6), kDoubleVertical);  // One is on top and active now
  EXPECT_EQ(h.charAt(10, 6), ' ');
  EXPECT_EQ(h.charAt(39, 6), kSingleVertical);  // Two's right edge, inactive
  h.press(kbAlt9);                              // no such window
  EXPECT_EQ(app().deskTop->current, one);
}

TEST_F(WindowTest, NextAndPreviousCycleTheWindows) {
  h.press(kbF6);
  EXPECT_EQ(app().deskTop->current, one);
  h.press(kbF6);
  EXPECT_EQ(app().deskTop->current, two);
  TEvent e;
  e.what = evCommand;
  e.message.command = cmPrev;
  e.message.infoPtr = nullptr;
  app().putEvent(e);
  h.settle();
  EXPECT_EQ(app().deskTop->current, one);
  EXPECT_EQ(app().deskTop->first(), one);
}

// Whatever selects a window, exactly one window is active and drawn so.
TEST_F(WindowTest, ExactlyOneWindowIsActiveAfterEverySelection) {
  TWindow* three = app().openWindow(TRect(20, 6, 50, 16), "Three", 3);
  const TWindow* windows[] = {one, two, three};
  // Next and Previous as the menu sends them, Alt+digit as a key.
  const struct {
    const char* how;
    ushort command;
    ushort key;
  } selections[] = {{"Next", cmNext, 0},     {"Previous", cmPrev, 0}, {"Previous", cmPrev, 0}, {"Alt+1", 0, kbAlt1},
                    {"Previous", cmPrev, 0}, {"Next", cmNext, 0},     {"Alt+3", 0, kbAlt3},    {"Previous", cmPrev, 0}};
  for (const auto& s : selections) {
    if (s.command) post(s.command);
    else h.press(s.key);
    int active = 0;
    for (const TWindow* w : windows) {
      if (w->getState(sfActive)) ++active;
      EXPECT_EQ(w->getState(sfActive), w == app().deskTop->current) << s.how << " " << w->title;
      EXPECT_EQ(w->getState(sfSelected), w == app().deskTop->current) << s.how << " " << w->title;
    }
    EXPECT_EQ(active, 1) << s.how;
  }
}

TEST_F(WindowTest, ClickOnTheCloseIconClosesTheWindow) {
  h.click(12, 4);
  EXPECT_FALSE(h.contains(" Two "));
  EXPECT_EQ(app().deskTop->current, one);
  EXPECT_EQ(h.charAt(29, 6), kDoubleVertical);  // One is uncovered and active
  h.press(kbAltF3);
  EXPECT_FALSE(h.contains(" One "));
  EXPECT_FALSE(TView::commandEnabled(cmClose));
}

TEST_F(WindowTest, ZoomFillsTheDesktopAndZoomAgainRestores) {
  h.click(40 - 4, 4);  // the zoom icon [↑]
  EXPECT_EQ(two->getBounds(), app().deskTop->getExtent());
  EXPECT_TRUE(h.line(1).find("[\u2195]") != std::string::npos);
  h.press(kbF5);
  EXPECT_EQ(two->getBounds(), TRect(10, 3, 40, 13));
  h.doubleClick(25, 4);  // the title line
  EXPECT_EQ(two->getBounds(), app().deskTop->getExtent());
}

TEST_F(WindowTest, FirstClickOnABackWindowOnlySelectsIt) {
  h.click(3, 1);  // One's close icon position, but One is not active yet
  EXPECT_EQ(app().deskTop->current, one);
  EXPECT_TRUE(h.contains(" One "));
}

TEST_F(WindowTest, MouseMovesByTheTitleAndResizesByTheCorner) {
  h.drag(20, 4, 25, 8);
  EXPECT_EQ(two->getBounds(), TRect(15, 7, 45, 17));
  h.drag(44, 17, 49, 19);  // the resize corner, screen row = desktop row + 1
  EXPECT_EQ(two->getBounds(), TRect(15, 7, 50, 19));
  h.drag(49, 19, 20, 10);  // not below the minimum size
  EXPECT_EQ(two->size, TWindow::minWinSize);
}

TEST_F(WindowTest, KeyboardMoveAndResize) {
  h.press(kbCtrlF5);
  EXPECT_EQ(h.charAt(10, 6), kSingleVertical);  // single lines while dragging
  h.press(kbRight);
  h.press(kbRight);
  h.press(kbDown);
  h.press(kbCtrlRight);                // eight columns
  h.press(kbCtrlDown);                 // four rows
  h.press(kbRight, kbLeftShiftState);  // Shift grows
  h.press(kbDown, kbRightShiftState);
  EXPECT_EQ(two->getBounds(), TRect(20, 8, 51, 19));
  h.press(kbEnter);
  EXPECT_EQ(h.charAt(20, 10), kDoubleVertical);
  EXPECT_EQ(two->getBounds(), TRect(20, 8, 51, 19));

  h.press(kbCtrlF5);
  h.press(kbLeft);
  h.press(kbUp);
  h.press(kbEsc);  // restores
  EXPECT_EQ(two->getBounds(), TRect(20, 8, 51, 19));
}

TEST_F(WindowTest, KeyboardMoveStaysOnTheDesktop) {
  h.press(kbCtrlF5);
  for (int i = 0; i < 8; ++i) h.press(kbCtrlUp);
  h.press(kbEnter);
  EXPECT_EQ(two->origin.y, 0);  // limited at the top
}

TEST_F(WindowTest, TileAndCascade) {
  auto* three = app().openWindow(TRect(5, 5, 25, 12), "Three", 3);
  h.press(kbAltW);
  h.type("t");
  const TRect d = app().deskTop->getExtent();  // 80 x 23
  ASSERT_EQ(d, TRect(0, 0, 80, 23));
  EXPECT_EQ(three->getBounds(), TRect(0, 0, 40, 23));  // the front window takes the first column
  EXPECT_EQ(two->getBounds(), TRect(40, 0, 80, 11));
  EXPECT_EQ(one->getBounds(), TRect(40, 11, 80, 23));

  h.press(kbAltW);
  h.type("a");
  EXPECT_EQ(one->getBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(two->getBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(three->getBounds(), TRect(2, 2, 80, 23));
  EXPECT_TRUE(h.line(3).find(" Three ") != std::string::npos);
}

TEST_F(WindowTest, WindowsThatAreNotTileableStayPut) {
  two->options &= ~ofTileable;
  h.press(kbAltW);
  h.type("t");
  EXPECT_EQ(two->getBounds(), TRect(10, 3, 40, 13));
  EXPECT_EQ(one->getBounds(), TRect(0, 0, 80, 23));
}

TEST_F(WindowTest, StatusLineShowsTheWindowsHint) {
  const std::string status = h.line(24);
  EXPECT_NE(status.find("F2 Open \u2502 Window hint"), std::string::npos) << status;
  two->helpCtx = hcTestHelp;
  h.settle();
  EXPECT_NE(h.line(24).find("F1 Help on help"), std::string::npos);
  EXPECT_EQ(h.line(24).find("Alt-X"), std::string::npos);
}

TEST_F(WindowTest, TerminalResizeReachesDesktopMenuAndStatusLine) {
  h.resize(100, 30);
  EXPECT_EQ(app().size, (TPoint{100, 30}));
  EXPECT_EQ(app().deskTop->getBounds(), TRect(0, 1, 100, 29));
  EXPECT_EQ(h.line(29).find(" F1 Help"), 0u);
  EXPECT_EQ(h.screenText().size() > 0, true);
  EXPECT_EQ(h.charAt(99, 10), kBackground);
  h.resize(80, 25);
  EXPECT_EQ(app().deskTop->getBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(h.line(24).find(" F1 Help"), 0u);
}

TEST_F(WindowTest, WindowsScaleWithTheDesktop) {
  h.resize(160, 48);  // the desktop doubles: 80 x 23 to 160 x 46
  EXPECT_EQ(one->getBounds(), TRect(0, 0, 60, 20));
  EXPECT_EQ(two->getBounds(), TRect(20, 6, 80, 26));
  h.resize(80, 25);
  EXPECT_EQ(one->getBounds(), TRect(0, 0, 30, 10));
}

// However small the terminal gets, every window and dialog keeps its title
// bar and close icon on the desktop; once the terminal is as big as it was,
// each is back at its own place and size.
TEST_F(WindowTest, ResizesKeepWindowsOnTheDesktopAndGrowingBackRestoresThem) {
  auto* dialog = new TDialog(TRect(40, 12, 75, 20), "Dialog");
  app().deskTop->insert(dialog);
  auto* wide = app().openWindow(TRect(30, 2, 80, 20), "Wide", 3);
  struct Size {
    int columns, rows;
  } sizes[] = {{40, 12}, {20, 8}, {60, 25}, {17, 5}, {120, 40}, {80, 25}};
  const TWindow* windows[] = {one, two, wide, dialog};
  const TRect own[] = {one->getBounds(), two->getBounds(), wide->getBounds(), dialog->getBounds()};
  for (const Size& size : sizes) {
    h.resize(size.columns, size.rows);
    const TPoint desk = app().deskTop->size;
    for (const TWindow* w : windows) {
      SCOPED_TRACE(std::string(w->title) + " at " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
      EXPECT_GE(w->origin.x, 0);
      EXPECT_GE(w->origin.y, 0);
      EXPECT_LT(w->origin.y, desk.y) << "the title bar is on the desktop";
      EXPECT_LE(std::min(w->origin.x + 5, w->origin.x + w->size.x), desk.x) << "and so is the close icon";
      if (w->size.x <= desk.x) {
        EXPECT_LE(w->origin.x + w->size.x, desk.x) << "a window that fits is wholly inside";
      }
      if (w->size.y <= desk.y) {
        EXPECT_LE(w->origin.y + w->size.y, desk.y);
      }
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(windows[i]->getBounds(), own[i]) << windows[i]->title;
}

// A centred dialog stays centred as the terminal grows and shrinks; one the
// user moved, or one placed off centre, keeps its offset from the centre.
TEST_F(WindowTest, CentredDialogsKeepTheirPlaceToTheCentreOfTheDesktop) {
  auto* centred = new TDialog(TRect(0, 0, 40, 9), "Centred");
  centred->options |= ofCentered;
  app().deskTop->insert(centred);
  auto* moved = new TDialog(TRect(0, 0, 20, 5), "Moved");
  moved->options |= ofCentered;
  app().deskTop->insert(moved);
  auto* placed = new TDialog(TRect(3, 2, 23, 7), "Placed");
  app().deskTop->insert(placed);
  moved->moveTo(moved->origin.x + 6, moved->origin.y - 2);
  h.settle();
  const TPoint offset = moved->origin - centredOrigin(moved->size);
  const TPoint placedOffset = placed->origin - centredOrigin(placed->size);
  for (auto [columns, rows] : {std::pair{200, 60}, std::pair{121, 44}, std::pair{60, 20}, std::pair{80, 25}}) {
    h.resize(columns, rows);
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    EXPECT_EQ(centred->origin, centredOrigin(centred->size));
    EXPECT_EQ(moved->origin, centredOrigin(moved->size) + offset);
    if (columns >= 80) {
      EXPECT_EQ(placed->origin, centredOrigin(placed->size) + placedOffset);
    }
  }
}

// A window the user moves or sizes while the terminal is small keeps that
// as its own place from then on.
TEST_F(WindowTest, AWindowPlacedWhileTheTerminalIsSmallKeepsThatPlace) {
  h.resize(40, 13);
  const TRect shrunk = one->getBounds();
  one->moveTo(2, 1);  // the application is parked between the harness's calls
  h.settle();
  h.resize(80, 25);
  EXPECT_EQ(one->origin, (TPoint{4, 2})) << "scaled from where it was put, " << shrunk.a.x;
}

TEST_F(WindowTest, DragLimitsKeepTheWindowInside) {
  two->dragMode = dmLimitAll;
  h.drag(20, 4, 78, 20);
  EXPECT_EQ(two->getBounds(), TRect(50, 13, 80, 23));
  h.drag(60, 14, 0, 0);  // by the title, now on screen row 14
  EXPECT_EQ(two->getBounds(), TRect(0, 0, 30, 10));
}

TEST_F(WindowTest, ATinyTerminalAndBackAgain) {
  h.press(kbAltF);  // with a menu open
  h.resize(12, 3);
  h.resize(1, 1);
  h.press(kbEsc);
  h.resize(80, 25);
  EXPECT_EQ(app().deskTop->getBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(h.line(24).find(" F1 Help"), 0u);
  EXPECT_TRUE(h.contains(" Two "));
}

TEST(TinyTerminal, StartsWithTheMinimalLayout) {
  UiHarness h([] { return new TTestApp; }, 10, 3);
  EXPECT_EQ(h.app()->size, TProgram::minimumSize);
  EXPECT_EQ(h.line(0), "  File  Wi");
  h.resize(80, 25);
  EXPECT_EQ(h.line(24).find(" F1 Help"), 0u);
}

TEST_F(WindowTest, ScreenModeAsksTheTerminalForFiftyRows) {
  app().setScreenMode(TScreen::smCO80 | TScreen::smFont8x8);
  h.settle();
  EXPECT_EQ(h.driver().requestedRows(), 50);
  EXPECT_EQ(app().size.y, 50);
  EXPECT_EQ(h.line(49).find(" F1 Help"), 0u);
  EXPECT_TRUE(TScreen::screenMode & TScreen::smFont8x8);
  app().setScreenMode(TScreen::smCO80);
  h.settle();
  EXPECT_EQ(app().size.y, 25);
  EXPECT_FALSE(TScreen::screenMode & TScreen::smFont8x8);
}

TEST_F(WindowTest, ATerminalThatKeepsItsSizeKeepsTheMode) {
  h.driver().setFixedSize(true);
  app().setScreenMode(TScreen::smCO80 | TScreen::smFont8x8);
  h.settle();
  EXPECT_EQ(h.driver().requestedRows(), 50);
  EXPECT_EQ(app().size.y, 25);
  EXPECT_FALSE(TScreen::screenMode & TScreen::smFont8x8);
}

}  // namespace

namespace {

TEST_F(WindowTest, FrameColoursAndLongTitles) {
  EXPECT_EQ(h.attrAt(10, 4), 0x1F);  // active frame of a blue window
  EXPECT_EQ(h.attrAt(13, 4), 0x1A);  // the close icon's mark
  EXPECT_EQ(h.attrAt(0, 1), 0x17);   // passive frame
  auto* w = app().openWindow(TRect(40, 10, 60, 16), "A title far too long for this window", 3);
  h.settle();
  const std::string top = h.line(11);
  EXPECT_NE(top.find(" A t "), std::string::npos);
  EXPECT_EQ(top.find("window"), std::string::npos);
  EXPECT_NE(top.find("3\u2550[\u2191]"), std::string::npos);  // number before the zoom icon
  w->palette = wpGrayWindow;
  w->drawView();
  h.settle();
  EXPECT_EQ(h.attrAt(40, 12), 0x7F);
}

}  // namespace
