/*
 * Builds the demo's menu bar and status line, opens one plain and one scrolling window at the
 * start, and opens more on command. Menu items, keys and status items produce the same command
 * numbers, which end in handleEvent. Both kinds of window draw their number from one shared
 * counter.
 */
#include "demo_app.h"

#include <cstdio>

#include "tv/menu_bar.h"
#include "tv/scroller.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace {

// Numbered lines, wider and longer than the window, to scroll through.
class TLinesView : public TScroller {
 public:
  TLinesView(const TRect& bounds, TScrollBar* h, TScrollBar* v) : TScroller(bounds, h, v) {
    // The right and lower edges follow the window when it is resized, so the text keeps filling
    // the frame.
    growMode = gfGrowHiX | gfGrowHiY;
    setLimit(120, 200);
  }
  void draw() override {
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
      char text[160];
      std::snprintf(text, sizeof text, "Line %3d: the quick brown fox jumps over the lazy dog \xB3 %3d",
                    delta.y + y + 1, delta.y + y + 1);
      // Blanks the whole row first, since scrolled text may end before the right edge and would
      // leave old characters there.
      b.moveChar(0, ' ', getColor(1), size.x);
      b.moveStr(0, text, getColor(1), size.x, delta.x);
      writeLine(0, y, size.x, 1, b);
    }
  }
};

}  // namespace

// The factories are static because the base classes call them before this object is built. The
// windows come after, as they need the finished desktop.
TDemoApp::TDemoApp() : TProgInit(&TDemoApp::initStatusLine, &TDemoApp::initMenuBar, &TDemoApp::initDeskTop) {
  newWindow();
  newScrollWindow();
}

TMenuBar* TDemoApp::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  // An item added after a submenu goes into that submenu, so the order of this chain decides which
  // menu holds what.
  return new TMenuBar(
      r, *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~N~ew window", cmDemoNewWindow, kbF4, hcNoContext, "F4") +
             *new TMenuItem("~S~crolling window", cmDemoScrollWindow, kbNoKey) + newLine() +
             *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt+X") + *new TSubMenu("~W~indow", kbAltW) +
             *new TMenuItem("~T~ile", cmTile, kbNoKey) + *new TMenuItem("C~a~scade", cmCascade, kbNoKey) +
             *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
             *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
             *new TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, hcNoContext, "Ctrl+F5") +
             *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt+F3"));
}

TStatusLine* TDemoApp::initStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  // Items without a text are not shown but still bind their key to the command.
  return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                *new TStatusItem("~F4~ New", kbF4, cmDemoNewWindow) +
                                *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose) +
                                *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusItem(nullptr, kbF5, cmZoom) +
                                *new TStatusItem(nullptr, kbCtrlF5, cmResize) +
                                *new TStatusItem(nullptr, kbF6, cmNext));
}

void TDemoApp::newWindow() {
  ++windowCount_;
  // Steps three columns right and about half as far down, starting over after eight: windows 1, 2
  // and 8 get offsets 0, 3 and 21, window 9 gets 0 again.
  const int offset = (windowCount_ - 1) % 8 * 3;
  char title[32];
  std::snprintf(title, sizeof title, "Window %d", windowCount_);
  auto* w = new TWindow(TRect(offset, offset / 2, offset + 36, offset / 2 + 12), title,
                        windowCount_ <= 9 ? windowCount_ : wnNoNumber);
  w->options |= ofTileable;
  deskTop->insert(w);
}

void TDemoApp::newScrollWindow() {
  ++windowCount_;
  auto* w = new TWindow(TRect(30, 6, 76, 20), "Scrolling", windowCount_ <= 9 ? windowCount_ : wnNoNumber);
  w->options |= ofTileable;
  w->palette = wpCyanWindow;
  // The scroll bars have to exist before the view that is tied to them; the window inserts them
  // itself.
  TScrollBar* h = w->standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
  TRect inner = w->getExtent();
  // Leaves the frame uncovered: a window of 46 by 14 gives an inside of 44 by 12.
  inner.grow(-1, -1);
  w->insert(new TLinesView(inner, h, v));
  deskTop->insert(w);
}

void TDemoApp::handleEvent(TEvent& event) {
  // The base class goes first; an event it has cleared is no longer a command and stops at the
  // next line.
  TApplication::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmDemoNewWindow:
      newWindow();
      break;
    case cmDemoScrollWindow:
      newScrollWindow();
      break;
    default:
      return;
  }
  clearEvent(event);
}
