/*
 * Runs the application as the root of the view tree: it builds the desktop, status line and menu
 * bar, supplies events and refits the views when the screen changes size. getEvent() looks for a
 * put-back event, then the mouse, then the keyboard, and calls idle() when all are empty;
 * handleEvent() passes an event through the views and ends the modal loop on a cmQuit they left.
 * The event queue calls back through static hooks, which find the program by
 * TProgram::application. Dialogs and windows go through validView(), which destroys what it
 * refuses.
 */
#include "tv/program.h"

#include <algorithm>

#include "tv/cursor_visit.h"
#include "tv/event_queue.h"
#include "tv/menu_bar.h"
#include "tv/safety_pool.h"
#include "tv/screen.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace {

// Entries 1-63 of the three application palettes: desktop, menus and status
// line, blue, cyan and gray windows, gray dialogs.
constexpr char kColor[] =
    "\x71"
    "\x70\x78\x74\x20\x28\x24"
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00";
constexpr char kBlackWhite[] =
    "\x07"
    "\x70\x78\x7F\x07\x07\x0F"
    "\x07\x0F\x07\x70\x70\x07\x0F\x07"
    "\x07\x0F\x07\x70\x70\x07\x0F\x07"
    "\x70\x7F\x7F\x70\x07\x70\x07\x0F"
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
    "\x0F\x0F\x07\x0F\x07\x70\x07\x70\x07\x07\x0F\x70\x07\x07\x78\x07";
constexpr char kMonochrome[] =
    "\x07"
    "\x70\x70\x7F\x07\x07\x0F"
    "\x07\x0F\x07\x70\x70\x07\x0F\x07"
    "\x07\x0F\x07\x70\x70\x07\x0F\x07"
    "\x70\x7F\x7F\x70\x07\x70\x07\x0F"
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x70\x0F\x70\x07"
    "\x0F\x0F\x07\x0F\x07\x70\x07\x70\x07\x07\x0F\x70\x07\x07\x70\x07";
constexpr int kPaletteSize = 63;
// sizeof counts the closing NUL too, hence the minus one. getPalette() passes kPaletteSize for all
// three tables, so a byte added or lost in one must not compile.
static_assert(sizeof kColor - 1 == kPaletteSize && sizeof kBlackWhite - 1 == kPaletteSize &&
              sizeof kMonochrome - 1 == kPaletteSize);

TCommandSet initialCommands() {
  TCommandSet s;
  s.enableAll();
  for (ushort c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.disableCmd(c);
  return s;
}

}  // namespace

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
short TProgram::appPalette = apColor;
// The longest idle() waits for an event before the modal loop gets another turn.
int TProgram::eventTimeoutMs = 55;
TPoint TProgram::minimumSize{20, 6};
// Room for one event: a second putEvent() before the next getEvent() overwrites the first.
TEvent TProgram::pending;

TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect), TDeskTop* (*cDeskTop)(TRect))
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}

namespace {
// The screen must have its size before the root group takes it.
TRect screenRect() {
  TScreen::init();
  // A terminal of 80 by 5 gives a root of 80 by 6: each side is raised to the minimum on its own.
  return TRect(0, 0, std::max<int>(TScreen::screenWidth, TProgram::minimumSize.x),
               std::max<int>(TScreen::screenHeight, TProgram::minimumSize.y));
}
}  // namespace

TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop), TGroup(screenRect()) {
  application = this;
  safetyPool::reserve(safetyPoolSize);
  TEventQueue::reset();
  TEventQueue::resizeHandler = &TProgram::onResize;
  TEventQueue::beforePresent = &TProgram::placeCursor;
  pending = TEvent{};
  curCommandSet = initialCommands();
  commandSetChanged = false;
  TheTopView = nullptr;
  // Picks the palette and shadow size, so it comes before the views are made.
  initScreen();
  // The root has no owner to give it focus or exposure, so it sets these states itself.
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  if (createDeskTop && (deskTop = createDeskTop(getExtent())) != nullptr) insert(deskTop);
  if (createStatusLine && (statusLine = createStatusLine(getExtent())) != nullptr) insert(statusLine);
  if (createMenuBar && (menuBar = createMenuBar(getExtent())) != nullptr) insert(menuBar);
  // The root is not selectable itself, so its parts do not reset the focus
  // when they appear; the desktop takes it here.
  resetCurrent();
}

TProgram::~TProgram() {
  // If another program has become the application since, the pointers and hooks are left to it.
  if (application == this) {
    application = nullptr;
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TEventQueue::resizeHandler = nullptr;
    TEventQueue::beforePresent = nullptr;
  }
}

// The pointers are dropped before the group shuts down, so the null tests elsewhere keep anything
// from reaching the parts through them meanwhile.
void TProgram::shutDown() {
  statusLine = nullptr;
  menuBar = nullptr;
  deskTop = nullptr;
  TGroup::shutDown();
}

bool TProgram::canMoveFocus() { return deskTop ? deskTop->valid(cmReleasedFocus) : true; }

// Takes ownership of the dialog, which is gone on return whatever the result. A null or refused
// dialog gives cmCancel with `data` untouched.
ushort TProgram::executeDialog(TView* dialog, void* data) {
  ushort result = cmCancel;
  // Destroyed also when an exception leaves the modal loop.
  if (TObjectHolder<TView> held{validView(dialog)}) {
    if (data) held->setData(data);
    result = deskTop ? deskTop->execView(held.get()) : execView(held.get());
    // Read back while the holder still keeps the dialog alive; after a cancel the caller's data
    // stays as it was.
    if (result != cmCancel && data) held->getData(data);
  }
  return result;
}

// On success the desktop has the window. On null the caller must not use its pointer again, for
// the window was destroyed, either by validView() or here when the focus may not move or there is
// no desktop.
TWindow* TProgram::insertWindow(TWindow* window) {
  if (validView(window)) {
    if (canMoveFocus() && deskTop) {
      deskTop->insert(window);
      return window;
    }
    TObject::destroy(window);
  }
  return nullptr;
}

void TProgram::getEvent(TEvent& event) {
  if (pending.what != evNothing) {
    event = pending;
    pending.what = evNothing;
  } else {
    event.getMouseEvent();
    if (event.what == evNothing) {
      event.getKeyEvent();
      if (event.what == evNothing) idle();
    }
  }
  // The status line sees each key press before the views do, and may change or clear the event. A
  // mouse press goes to it here only if it is the first view found under the mouse, so a view
  // lying over it keeps its clicks.
  if (statusLine) {
    if ((event.what & evKeyDown) || ((event.what & evMouseDown) && firstThat([&](TView* p) {
                                                                     return p->containsMouse(event);
                                                                   }) == static_cast<TView*>(statusLine)))
      static_cast<TView*>(statusLine)->handleEvent(event);
  }
}

TPalette& TProgram::getPalette() const {
  static TPalette color(kColor, kPaletteSize);
  static TPalette blackWhite(kBlackWhite, kPaletteSize);
  static TPalette monochrome(kMonochrome, kPaletteSize);
  switch (appPalette) {
    case apBlackWhite:
      return blackWhite;
    case apMonochrome:
      return monochrome;
    default:
      return color;
  }
}

void TProgram::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const char c = getAltChar(event.keyDown.keyCode);
    // Alt-3 yields '3' and so broadcasts window number 3. If a window takes the broadcast, the key
    // is used up; otherwise it goes on to the views like any other.
    if (c >= '1' && c <= '9') {
      TEvent select;
      select.what = evBroadcast;
      select.message.command = cmSelectWindowNum;
      select.message.infoPtr = nullptr;
      select.message.infoInt = static_cast<short>(c - '0');
      if (deskTop) deskTop->handleEvent(select);
      if (select.what == evNothing) clearEvent(event);
    }
  }
  TGroup::handleEvent(event);
  // Tested after the group, so that a view can take cmQuit first and keep the program running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    endModal(cmQuit);
    clearEvent(event);
  }
}

void TProgram::idle() {
  if (statusLine) statusLine->update();
  // However many changes were made to the command set since the last idle turn, the views hear of
  // them in one broadcast.
  if (commandSetChanged) {
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
    commandSetChanged = false;
  }
  if (drawOutOfMemory) {
    // Cleared before the redraw, so that running out of memory again while drawing is noted for
    // the next idle turn.
    drawOutOfMemory = false;
    outOfMemory();
    redraw();
  }
  TEventQueue::waitForEvent(eventTimeoutMs);
}

void TProgram::initScreen() {
  // Only the low byte tells the modes apart; higher bits are ignored here.
  if ((TScreen::screenMode & 0x00FF) != TScreen::smMono) {
    // Terminal cells keep their shape in every mode, so the shadow does too.
    shadowSize = TPoint{2, 1};
    showMarkers = false;
    appPalette = (TScreen::screenMode & 0x00FF) == TScreen::smBW80 ? apBlackWhite : apColor;
  } else {
    shadowSize = TPoint{0, 0};
    showMarkers = true;
    appPalette = apMonochrome;
  }
}

void TProgram::outOfMemory() {}

void TProgram::putEvent(TEvent& event) { pending = event; }

void TProgram::run() { execute(); }

void TProgram::setScreenMode(ushort mode) {
  TScreen::setVideoMode(mode);
  // The palette must be chosen before the redraw, or the views would be drawn in the old one.
  initScreen();
  redraw();
}

// Memory is low while the reserve given up when memory last ran out cannot
// be taken back.
bool TProgram::lowMemory() { return safetyPool::used() && !safetyPool::restore(); }

// Returns `p` only if it can be used. Otherwise it is already destroyed, so callers go on with the
// result and never with the pointer they passed.
TView* TProgram::validView(TView* p) {
  if (!p) return nullptr;
  if (lowMemory()) {
    TObject::destroy(p);
    outOfMemory();
    return nullptr;
  }
  if (!p->valid(cmValid)) {
    TObject::destroy(p);
    return nullptr;
  }
  return p;
}

void TProgram::screenResized() {
  initScreen();
  // Below a usable size the views keep a minimal layout (the screen shows
  // its top-left part), so that growing the terminal again restores them.
  const int width = std::max<int>(TScreen::screenWidth, minimumSize.x);
  const int height = std::max<int>(TScreen::screenHeight, minimumSize.y);
  changeBounds(TRect(0, 0, width, height));
  redraw();
}

void TProgram::onResize() {
  if (application) application->screenResized();
}

namespace {
// Follows `current` down through nested groups and stops at the first view that is no group, or at
// a group whose current view is missing or unfocused. The result may thus be the root itself,
// which placeCursor() treats as no focus.
TView* focusedLeaf(TView* v) {
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (!g->current || !(g->current->state & sfFocused)) break;
    v = g->current;
  }
  return v;
}
}  // namespace

// The cursor always stands where the learner's attention is, so that a
// screen reader or a braille display following it reads the right thing;
// it shows only where text can be typed.
void TProgram::placeCursor() {
  TPoint at{0, 0};
  bool visible = false, block = false;
  TView* v = application ? focusedLeaf(application) : nullptr;
  if (TCursorVisit::place(at)) {
    // a box's text or a message: read, not typed into
  } else if (v && v != application) {
    at = v->makeGlobal(v->cursor);
    // All three states must be set together, and the cell itself uncovered: a focused field whose
    // cursor lies under another view still places the cursor but does not show it.
    visible = (v->state & (sfCursorVis | sfFocused | sfVisible)) == (sfCursorVis | sfFocused | sfVisible) &&
              v->cellExposed(v->cursor);
    block = visible && (v->state & sfCursorIns) != 0;
  }
  // On a screen 80 wide, 85 becomes 79. The inner max keeps the upper bound at 0 for a screen of
  // no size, as clamp needs bounds in order.
  at.x = std::clamp<int>(at.x, 0, std::max<int>(TScreen::screenWidth - 1, 0));
  at.y = std::clamp<int>(at.y, 0, std::max<int>(TScreen::screenHeight - 1, 0));
  TScreen::setCursor(at.x, at.y, visible, block);
}

TStatusLine* TProgram::initStatusLine(TRect r) {
  // The lower bound is exclusive: with 25 rows the line takes row 24 alone. The items without text
  // bind their keys but have no label to show.
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                *new TStatusItem(nullptr, kbF5, cmZoom) +
                                *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

TDeskTop* TProgram::initDeskTop(TRect r) {
  // Leaves the top row to the menu bar and the bottom one to the status line: 25 rows leave 23,
  // the minimum of 6 leaves 4.
  r.a.y++;
  r.b.y--;
  return new TDeskTop(r);
}
