/*
 * Implements an application whose effects the UI tests can inspect. Events go to TApplication
 * first, and commands it leaves are recorded, except cmTestModal, which runs a TModalWindow and
 * stores the command that ended it. The static functions build the menu bar and status line while
 * the base class is being constructed.
 */
#include "test_app.h"

#include "support/timer_event.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/status_line.h"

namespace {

class TTestStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  const char* hint(ushort ctx) override { return ctx == hcTestWindow ? "Window hint" : ""; }
};

}  // namespace

// TProgInit is a virtual base, so this most derived class has to initialise it and thereby chooses
// the functions used.
TTestApp::TTestApp() : TProgInit(&TTestApp::initStatusLine, &TTestApp::initMenuBar, &TTestApp::initDeskTop) {
  disableCommand(cmTestDisabled);
}

TMenuBar* TTestApp::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  // The + chain runs left to right, and an item joins the latest submenu before it. The help
  // contexts, 2021 to 2040, fall in the status line's 2015 to 2087 range.
  return new TMenuBar(
      r,
      *new TSubMenu("~F~ile", kbAltF, hcTestMenus) + *new TMenuItem("~O~pen Book...", cmTestOpen, kbF3, 2022, "F3") +
          *new TMenuItem("~D~isabled", cmTestDisabled, kbNoKey, 2023) + newLine() +
          *new TMenuItem("E~x~it", cmQuit, kbAltX, 2025, "Alt+X") + *new TSubMenu("~W~indow", kbAltW, 2027) +
          *new TMenuItem("~T~ile", cmTile, kbNoKey, 2030) + *new TMenuItem("C~a~scade", cmCascade, kbNoKey, 2031) +
          *new TMenuItem("~N~ext", cmNext, kbF6, 2032, "F6") + *new TMenuItem("~Z~oom", cmZoom, kbF5, 2029, "F5") +
          *new TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, 2028, "Ctrl+F5") +
          *new TMenuItem("~C~lose", cmClose, kbAltF3, 2034, "Alt+F3") +
          *new TMenuItem("~M~ore", kbNoKey, new TMenu(*new TMenuItem("~D~eep item", cmTestOpen, kbNoKey, 2040)), 2039));
}

TStatusLine* TTestApp::initStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  // Items with null text bind a key without being drawn. The three ranges do not overlap, so their
  // order does not matter.
  return new TTestStatusLine(
      r, *new TStatusDef(0, 2014) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
             *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + *new TStatusItem("~F2~ Open", kbF2, cmTestOpen) +
             *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusItem(nullptr, kbAltF3, cmClose) +
             *new TStatusItem(nullptr, kbCtrlF5, cmResize) + *new TStatusItem(nullptr, kbF5, cmZoom) +
             *new TStatusItem(nullptr, kbF6, cmNext) + *new TStatusDef(2088, 2089) +
             *new TStatusItem("~F1~ Help on help", kbF1, cmHelp) + *new TStatusDef(2015, 2087) +
             *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusItem("~F1~ Help", kbF1, cmHelp));
}

void TTestApp::getEvent(TEvent& event) {
  TApplication::getEvent(event);
  makeTimerEventWhenDue(event, lastTick, cmTimerTick);
}

void TTestApp::handleEvent(TEvent& event) {
  if (event.what == evTimer) ++timerEvents;
  TApplication::handleEvent(event);
  if (event.what == evCommand) {
    if (event.message.command == cmTestModal) {
      auto* w = new TModalWindow(TRect(20, 5, 50, 15));
      // Returns only when endModal() has been called; the window is then still this function's to
      // destroy.
      modalResults.push_back(deskTop->execView(w));
      TObject::destroy(w);
    } else {
      commands.push_back(event.message.command);
    }
    clearEvent(event);
  }
}

TWindow* TTestApp::openWindow(const TRect& bounds, const char* title, short number) {
  auto* w = new TWindow(bounds, title, number);
  // Without this flag Tile and Cascade pass the window over.
  w->options |= ofTileable;
  w->helpCtx = hcTestWindow;
  deskTop->insert(w);
  return w;
}

void TModalWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evCommand && (event.message.command == cmOK || event.message.command == cmCancel)) {
    endModal(event.message.command);
    clearEvent(event);
  }
  // A command cleared above no longer matches here. Other keys return uncleared.
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEnter) endModal(cmOK);
    else if (event.keyDown.keyCode == kbEsc) endModal(cmCancel);
    else return;
    clearEvent(event);
  }
}
