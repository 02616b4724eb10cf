/*
 * Gives a screen rectangle its place in its owner, its events and commands, and clipped output.
 * Siblings form a ring through next, with owner->last->next in front, and origins are relative to
 * the owner, so work on the screen climbs the owner chain. A draw runs from drawView through draw
 * to writeCells, then alternates between writeUp, which clips to a view and shifts to its owner,
 * and clipBySiblings, which cuts away what stands in front, until writeScreen stores the cells of
 * the topmost view. The enabled commands, shadow look and modal view are static, shared by all
 * views.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "codec/cp437.h"
#include "tv/cursor_visit.h"
#include "tv/group.h"
#include "tv/screen.h"

bool TView::commandSetChanged = false;
bool TView::drawOutOfMemory = false;
TCommandSet TView::curCommandSet = [] {
  TCommandSet s;
  s.enableAll();
  return s;
}();
bool TView::showMarkers = false;
uchar TView::errorAttr = 0xCF;
TPoint TView::shadowSize{2, 1};
uchar TView::shadowAttr = 0x08;
TView* TView::TheTopView = nullptr;

// A new view is visible but not exposed, so drawView does nothing until sfExposed is set as well.
TView::TView(const TRect& bounds)
    : eventMask(evMouseDown | evKeyDown | evCommand), state(sfVisible), dragMode(dmLimitLoY) {
  setBounds(bounds);
}

TView::~TView() {
  // A view deleted without shutDown must not stay linked into its owner.
  if (owner) owner->removeView(this);
  // TopView returns this pointer unchecked, so it must not outlive the view.
  if (TheTopView == this) TheTopView = nullptr;
  TCursorVisit::end(this);
}

void TView::shutDown() {
  // Hiding comes first because the redraw of the uncovered area goes through owner, which the
  // removal is about to take away.
  hide();
  if (owner) owner->remove(this);
}

// ---- geometry ----

void TView::sizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  if (owner) max = owner->size;
  else max = TPoint{INT_MAX, INT_MAX};
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
  // The view's bounds and owner->clip are both in the owner's coordinates, so they are intersected
  // before the move into the view's own. A 10x4 view at (5,3) under the clip (0,0)-(8,20) gives
  // (5,3)-(8,7), returned as (0,0)-(3,4).
  TRect clip = getBounds();
  if (owner) clip.intersect(owner->clip);
  clip.move(-origin.x, -origin.y);
  return clip;
}

TPoint TView::makeGlobal(TPoint source) {
  for (TView* v = this; v; v = v->owner) source += v->origin;
  return source;
}

TPoint TView::makeLocal(TPoint source) {
  for (TView* v = this; v; v = v->owner) source -= v->origin;
  return source;
}

bool TView::mouseInView(TPoint mouse) { return getExtent().contains(makeLocal(mouse)); }

bool TView::containsMouse(TEvent& event) { return (state & sfVisible) && mouseInView(event.mouse.where); }

void TView::setBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

// Draws only the new place; the cells left behind are redrawn by locate.
void TView::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  drawView();
}

void TView::calcBounds(TRect& bounds, TPoint delta) { calcBoundsFrom(getBounds(), delta, bounds); }

// The owner must already have its new size: s is its length now and s - d its length before.
void TView::calcBoundsFrom(const TRect& start, TPoint delta, TRect& bounds) {
  bounds = start;
  auto grow = [this](int& i, int s, int d) {
    if (growMode & gfGrowRel) {
      // Scales the edge, rounding to nearest by adding half the divisor. When an owner grows from
      // 80 to 100, edge 35 becomes (3500 + 40) / 80 = 44. An owner that had no length before
      // leaves the edge where it was, as there is nothing to divide by.
      if (s - d != 0) i = (i * s + ((s - d) >> 1)) / (s - d);
    } else {
      i += d;
    }
  };
  const int sx = owner ? owner->size.x : size.x;
  const int sy = owner ? owner->size.y : size.y;
  if (growMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
  // A view that does not follow its owner keeps its size: clamping it to a
  // smaller owner would lose its layout for good once the owner grows again.
  if ((growMode & gfGrowAll) == 0) return;
  TPoint minLim, maxLim;
  sizeLimits(minLim, maxLim);
  // Resizes from the top left corner. The inner max keeps the upper limit from falling below the
  // lower one, which std::clamp requires; with an owner smaller than the minimum, the minimum
  // wins.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, minLim.x, std::max(minLim.x, maxLim.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, minLim.y, std::max(minLim.y, maxLim.y));
}

// Clamps the size in the caller's rectangle itself, so the caller sees the bounds really used. The
// position is not limited here.
void TView::locate(TRect& bounds) {
  TPoint min, max;
  sizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  TRect r = getBounds();
  if (bounds == r) return;
  changeBounds(bounds);
  if (owner && (state & sfVisible)) {
    // The union of old and new bounds repaints both the vacated cells and the new place. A view 10
    // wide moving from x = 5 to x = 8 redraws 5 to 18, or to 20 with a shadow 2 wide.
    r.Union(getBounds());
    if (state & sfShadow) r.b += shadowSize;
    drawUnderRect(r, nullptr);
  }
}

void TView::growTo(int x, int y) {
  TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
  locate(r);
}

void TView::moveTo(int x, int y) {
  TRect r(x, y, x + size.x, y + size.y);
  locate(r);
}

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode) {
  // The size is settled first because the position limits depend on it.
  s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
  s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
  // Without limit flags, one column must stay inside: for limits 0 to 80 and width 20, x may run
  // from -19 to 79. The flags below then hold whole edges inside, so dmLimitHiX lowers the maximum
  // to 60. The high limits come last and win when the view is larger than the limits.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
  locate(r);
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
  setState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The fixed distance from mouse to origin keeps the grabbed cell under the mouse: an origin
      // at 10 grabbed at 14 gives -4, so a mouse at 20 puts the origin at 16. Mixing global and
      // owner coordinates is harmless, as the difference cancels out.
      const TPoint p = origin - event.mouse.where;
      do {
        moveGrow(event.mouse.where + p, size, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    } else {
      // The same trick for the size, so the bottom right corner follows the mouse while the origin
      // stays.
      const TPoint p = size - event.mouse.where;
      do {
        moveGrow(origin, event.mouse.where + p, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    }
  } else {
    // Each key is applied at once, so Esc needs the starting bounds to go back to.
    TRect saveBounds = getBounds();
    do {
      TPoint p = origin, s = size;
      keyEvent(event);
      const ushort key = event.keyDown.keyCode;
      const bool shift = (event.keyDown.controlKeyState & kbShiftState) != 0;
      // Shift resizes where growing is allowed; otherwise the key moves the view if moving is
      // allowed, and does nothing if neither is.
      auto change = [&](int dx, int dy) {
        if ((mode & dmDragGrow) && shift) {
          s.x += dx;
          s.y += dy;
        } else if (mode & dmDragMove) {
          p.x += dx;
          p.y += dy;
        }
      };
      // Only the high byte is compared, so the low byte of the key code does not matter for these
      // keys.
      switch (key & 0xFF00) {
        case kbLeft:
          change(-1, 0);
          break;
        case kbRight:
          change(1, 0);
          break;
        case kbUp:
          change(0, -1);
          break;
        case kbDown:
          change(0, 1);
          break;
        case kbCtrlLeft:
          change(-8, 0);
          break;
        case kbCtrlRight:
          change(8, 0);
          break;
        case kbCtrlUp:
          change(0, -4);
          break;
        case kbCtrlDown:
          change(0, 4);
          break;
        case kbHome:
          if (mode & dmDragMove) p.x = limits.a.x;
          break;
        case kbEnd:
          if (mode & dmDragMove) p.x = limits.b.x - s.x;
          break;
        case kbPgUp:
          if (mode & dmDragMove) p.y = limits.a.y;
          break;
        case kbPgDn:
          if (mode & dmDragMove) p.y = limits.b.y - s.y;
          break;
        default:
          break;
      }
      moveGrow(p, s, limits, minSize, maxSize, mode);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    if (event.keyDown.keyCode == kbEsc) locate(saveBounds);
  }
  setState(sfDragging, false);
}

const codec::CodePage& TView::textPage() const { return owner != nullptr ? owner->textPage() : codec::cp437(); }

ushort TView::getHelpCtx() {
  if (state & sfDragging) return hcDragging;
  return helpCtx;
}

bool TView::valid(ushort) { return true; }

// ---- drawing ----

void TView::hide() {
  if (state & sfVisible) setState(sfVisible, false);
}

void TView::show() {
  if (!(state & sfVisible)) setState(sfVisible, true);
}

void TView::draw() {
  TDrawBuffer b;
  // One row of blanks is enough, since writeLine repeats it over the whole height.
  b.moveChar(0, ' ', static_cast<uchar>(getColor(1)), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

// Tells whether drawing makes sense at all: a lock on any group up the chain holds it back. Being
// covered by other views is not tested here; writeCells clips that away and cellExposed answers it
// for one cell.
bool TView::exposed() {
  if (!(state & sfExposed) || size.x <= 0 || size.y <= 0) return false;
  for (TGroup* g = owner; g; g = g->owner)
    if (g->locked()) return false;
  return true;
}

void TView::drawView() {
  if (!exposed()) return;
  // Only a lack of memory is absorbed; other exceptions pass to the caller.
  try {
    draw();
  } catch (const std::bad_alloc&) {
    drawOutOfMemory = true;
  }
}

void TView::drawUnderRect(TRect& r, TView*) {
  // The second parameter is ignored: the owner redraws the whole rectangle, and a view without an
  // owner redraws nothing.
  if (owner) owner->redrawRect(r);
}

void TView::drawUnderView(bool doShadow, TView* lastView) {
  TRect r = getBounds();
  if (doShadow) r.b += shadowSize;
  drawUnderRect(r, lastView);
}

void TView::drawHide(TView* lastView) { drawUnderView((state & sfShadow) != 0, lastView); }

void TView::drawShow(TView* lastView) {
  drawView();
  // The shadow falls outside the view's bounds, so drawing the view alone does not show it.
  if (state & sfShadow) drawUnderView(true, lastView);
}

ushort TView::dataSize() { return 0; }
void TView::getData(void*) {}
void TView::setData(void*) {}

// ---- cursor ----

void TView::blockCursor() { setState(sfCursorIns, true); }
void TView::normalCursor() { setState(sfCursorIns, false); }
void TView::showCursor() { setState(sfCursorVis, true); }
void TView::hideCursor() { setState(sfCursorVis, false); }

void TView::setCursor(int x, int y) {
  cursor = TPoint{x, y};
  drawCursor();
}

void TView::drawCursor() {
  if (state & sfFocused) resetCursor();
}

void TView::resetCursor() {
  // The terminal cursor follows the focus chain when the screen is presented.
}

// ---- events ----

void TView::clearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

bool TView::eventAvail() {
  TEvent event;
  getEvent(event);
  // Looking takes the event out, so it is handed back for the next reader.
  if (event.what != evNothing) putEvent(event);
  return event.what != evNothing;
}

// The request climbs to the first owner that overrides this; a view with no owner gets evNothing.
void TView::getEvent(TEvent& event) {
  if (owner) owner->getEvent(event);
  else event.what = evNothing;
}

void TView::putEvent(TEvent& event) {
  if (owner) owner->putEvent(event);
}

void TView::handleEvent(TEvent& event) {
  // A click on a selectable view that is not selected first tries to focus it. The event survives
  // for the derived class only if the focus was gained and ofFirstClick is set; otherwise the
  // click is used up here.
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable))
    if (!focus() || !(options & ofFirstClick)) clearEvent(event);
}

// Events other than key presses are read and dropped, and the call returns only once a key
// arrives.
void TView::keyEvent(TEvent& event) {
  do {
    getEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::mouseEvent(TEvent& event, ushort mask) {
  do {
    getEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

// ---- commands ----

bool TView::commandEnabled(ushort command) { return command > 255 || curCommandSet.has(command); }

void TView::disableCommands(TCommandSet& commands) {
  // Compared before the set is altered, and only ever raised here: disabling commands that are all
  // disabled already leaves the flag as it was.
  commandSetChanged = commandSetChanged || !(curCommandSet & commands).isEmpty();
  curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) {
  // A change unless the whole group was enabled already; one disabled member is enough to raise
  // the flag.
  commandSetChanged = commandSetChanged || !((curCommandSet & commands) == commands);
  curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
  commandSetChanged = commandSetChanged || curCommandSet.has(command);
  curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
  commandSetChanged = commandSetChanged || !curCommandSet.has(command);
  curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::setCommands(TCommandSet& commands) {
  commandSetChanged = commandSetChanged || !(curCommandSet == commands);
  curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, bool enable) {
  if (enable) enableCommands(commands);
  else disableCommands(commands);
}

// Passes the command to the modal view, which must have its own endModal, since this one would
// only look up the same view again.
void TView::endModal(ushort command) {
  if (TView* top = TopView()) top->endModal(command);
}

ushort TView::execute() { return cmCancel; }

// ---- colours ----

TAttrPair TView::getColor(ushort color) {
  const uchar lo = mapColor(static_cast<uchar>(color & 0xFF));
  // A pair carries two indices: 0x0201 maps 1 into the low attribute and 2 into the high one. A
  // zero high byte means no second colour and gives 0 rather than errorAttr.
  const uchar hi = (color >> 8) ? mapColor(static_cast<uchar>(color >> 8)) : 0;
  return TAttrPair(lo, hi);
}

TPalette& TView::getPalette() const {
  // An empty palette makes mapColor pass the index on unchanged.
  static TPalette empty;
  return empty;
}

// Translates the index through each palette up the owner chain; what leaves the topmost view is
// the screen attribute. Indices run from 1 to the palette's size, so 0 or an index past the end,
// at whatever level, gives errorAttr.
uchar TView::mapColor(uchar index) {
  if (index == 0) return errorAttr;
  for (TView* v = this; v; v = v->owner) {
    const TPalette& p = v->getPalette();
    if (p.size() == 0) continue;
    if (index > p.size()) return errorAttr;
    index = p[index];
    if (index == 0) return errorAttr;
  }
  return index;
}

// ---- state and focus ----

void TView::select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect) makeFirst();
  if (owner) owner->setCurrent(this, normalSelect);
}

// Focus is won from the top down: the owner must get it first, then its current view may refuse to
// let go if it has ofValidate. The check precedes select, so a refusal leaves this group's
// selection alone.
bool TView::focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (!owner) return true;
  if (!owner->focus()) return false;
  TView* cur = owner->current;
  if (cur && (cur->options & ofValidate) && !cur->valid(cmReleasedFocus)) return false;
  select();
  return true;
}

// The switch compares the whole of aState, so its side effects run only when a single flag is
// passed; a combination just changes the bits. Without an owner there is nothing to redraw or
// tell.
void TView::setState(ushort aState, bool enable) {
  if (enable) state |= aState;
  else state &= ~aState;
  if (!owner) return;
  switch (aState) {
    case sfVisible:
      // Exposure follows visibility only inside an exposed owner, and must be set before drawShow,
      // whose drawView would otherwise return at once.
      if (owner->state & sfExposed) setState(sfExposed, enable);
      if (enable) drawShow(nullptr);
      else drawHide(nullptr);
      // Showing or hiding a view can change which one the owner should have as current.
      if (owner->options & ofSelectable) owner->resetCurrent();
      break;
    case sfCursorVis:
    case sfCursorIns:
      drawCursor();
      break;
    case sfShadow:
      drawUnderView(true, nullptr);
      break;
    case sfFocused:
      resetCursor();
      message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

// ---- Z-order ----

TView* TView::nextView() {
  // The ring has no null end, so the last view is the stopping point; its next is the front view
  // again.
  if (!owner || this == owner->last) return nullptr;
  return next;
}

TView* TView::prevView() {
  if (!owner || this == owner->first()) return nullptr;
  return prev();
}

// The ring is linked forwards only, so this walks all the way round to the view before this one. A
// view alone in its ring gets itself.
TView* TView::prev() {
  TView* p = this;
  while (p->next && p->next != this) p = p->next;
  return p;
}

void TView::makeFirst() {
  if (owner) putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* target) {
  // Calls that would change nothing end here. A null target equals nextView() for the view at the
  // back, so that case returns too.
  if (!owner || target == this || target == nextView() || (target && target->owner != owner)) return;
  const TRect area = [this] {
    TRect r = getBounds();
    if (state & sfShadow) r.b += shadowSize;
    return r;
  }();
  // Moving does not deselect: the owner's current view stays this one, so
  // that resetCurrent below deselects it properly when another takes over.
  const bool wasCurrent = owner->current == this;
  owner->removeView(this);
  owner->insertView(this, target);
  if (wasCurrent) owner->current = this;
  if (state & sfVisible) {
    // Bounds have not changed, but what covers what has, in the shadow's cells as well.
    owner->redrawRect(area);
    if (options & ofSelectable) owner->resetCurrent();
  }
}

// Falls back to the nearest modal view among this one and its owners, or null if there is none.
TView* TView::TopView() {
  if (TheTopView) return TheTopView;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

// ---- output ----

namespace {

// Shadow cells of view s on row y of its owner, as [x1, x2); empty if none.
void shadowSpan(const TView* s, int y, int& x1, int& x2) {
  x1 = x2 = 0;
  if (!(s->state & sfShadow)) return;
  const TRect b = s->getBounds();
  const TPoint sh = TView::shadowSize;
  // The shadow starts one row below the top. For a view at (10,5)-(20,9) with a 2x1 shadow, rows 6
  // to 8 have it at [20,22) and row 9 at [12,22).
  if (y >= b.a.y + 1 && y < b.b.y) {
    x1 = b.b.x;
    x2 = b.b.x + sh.x;
  } else if (y >= b.b.y && y < b.b.y + sh.y) {
    x1 = b.a.x + sh.x;
    x2 = b.b.x + sh.x;
  }
}

// A run of cells on one row, x2 excluded. Clipping moves x1 and x2 but not base, so the remaining
// cells keep their place in the array. The cells belong to the caller and are only borrowed during
// the write.
struct Span {
  int y, x1, x2;
  const TScreenCell* cells;  // cells[i] belongs at x = base + i
  int base;
  bool shadow;
};

// Declared ahead because it and clipBySiblings call each other, one level up each time.
void writeUp(const TView* v, Span s);

// Removes from s the parts covered by the views in front of v in its owner,
// starting with `from`, and passes what is left up to the owner.
void clipBySiblings(const TGroup* g, const TView* from, const TView* v, Span s) {
  for (const TView* p = from; p && p != v; p = p->next) {
    if (!(p->state & sfVisible)) continue;
    const TRect b = p->getBounds();
    // Cuts out the covered part: a span 0 to 20 behind a view at 5 to 10 leaves 0 to 5 and 10 to
    // 20. The pieces start again at p rather than after it, because p's shadow may still fall on
    // them.
    if (s.y >= b.a.y && s.y < b.b.y && b.a.x < s.x2 && b.b.x > s.x1) {
      if (s.x1 < b.a.x) clipBySiblings(g, p, v, Span{s.y, s.x1, b.a.x, s.cells, s.base, s.shadow});
      if (b.b.x < s.x2) clipBySiblings(g, p, v, Span{s.y, b.b.x, s.x2, s.cells, s.base, s.shadow});
      return;
    }
    int h1, h2;
    shadowSpan(p, s.y, h1, h2);
    // The shaded middle goes on from the next sibling, which may still cover it, while the sides
    // start again at p and no longer meet this shadow. A span already shaded is not split again,
    // as a second shadow would look the same.
    if (h1 < h2 && h1 < s.x2 && h2 > s.x1 && !s.shadow) {
      const TView* after = p->next;
      if (s.x1 < h1) clipBySiblings(g, p, v, Span{s.y, s.x1, h1, s.cells, s.base, false});
      clipBySiblings(g, after, v, Span{s.y, std::max(s.x1, h1), std::min(s.x2, h2), s.cells, s.base, true});
      if (h2 < s.x2) clipBySiblings(g, p, v, Span{s.y, h2, s.x2, s.cells, s.base, false});
      return;
    }
  }
  writeUp(g, s);
}

void writeScreen(const Span& s) {
  for (int x = s.x1; x < s.x2; ++x) {
    TScreenCell* dst = TScreen::cellAt(x, s.y);
    // Positions with no screen cell are skipped.
    if (!dst) continue;
    TScreenCell c = s.cells[x - s.base];
    // The shadow replaces the whole attribute and leaves the character readable.
    if (s.shadow) c.attr = TView::shadowAttr;
    *dst = c;
  }
}

// s is in v's coordinates.
void writeUp(const TView* v, Span s) {
  if (!(v->state & sfVisible)) return;
  const auto* g = dynamic_cast<const TGroup*>(v);
  // A group's clip can be narrower than its extent, which confines a redraw to part of it.
  const TRect clip = g ? g->clip : v->getExtent();
  if (s.y < clip.a.y || s.y >= clip.b.y) return;
  s.x1 = std::max(s.x1, clip.a.x);
  s.x2 = std::min(s.x2, clip.b.x);
  if (s.x1 >= s.x2) return;
  s.y += v->origin.y;
  s.x1 += v->origin.x;
  s.x2 += v->origin.x;
  // base shifts with x1 so that cells[x - base] stays the same cell: in a view at x = 10, a write
  // at column 2 has base 2 and then 12, and column 3 (now 13) still reads cells[1].
  s.base += v->origin.x;
  // With no owner left, the coordinates are those of the screen.
  if (!v->owner) {
    if (v->state & sfExposed) writeScreen(s);
    return;
  }
  // Begins at the front sibling; the walk ends at v, because views behind it cannot cover it.
  clipBySiblings(v->owner, v->owner->last ? v->owner->last->next : nullptr, v, s);
}

}  // namespace

void TView::writeCells(int x, int y, int count, const TScreenCell* cells) {
  if (count <= 0 || !(state & sfExposed)) return;
  writeUp(this, Span{y, x, x + count, cells, x, false});
}

void TView::writeBuf(int x, int y, int w, int h, const TScreenCell* buf) {
  for (int row = 0; row < h; ++row) writeCells(x, y + row, w, buf + row * w);
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
  // A draw buffer is one line; a taller area takes it a row of w cells at a time.
  w = std::min(w, maxViewWidth);
  // Stops at the first row the buffer cannot fill: with w = 400, two rows use 800 of the 1024
  // cells and a third would need 1200.
  for (int row = 0; row < h && (row + 1) * w <= maxViewWidth; ++row) writeCells(x, y + row, w, b.cells() + row * w);
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  w = std::min(w, maxViewWidth);
  for (int row = 0; row < h; ++row) writeCells(x, y + row, w, b.cells());
}

void TView::writeChar(int x, int y, char c, uchar color, int count) {
  TDrawBuffer b;
  count = std::min(count, maxViewWidth);
  b.moveChar(0, c, mapColor(color), count);
  writeCells(x, y, count, b.cells());
}

void TView::writeStr(int x, int y, const char* str, uchar color) {
  if (!str) return;
  TDrawBuffer b;
  const int n = b.moveStr(0, str, mapColor(color));
  writeCells(x, y, std::min(n, maxViewWidth), b.cells());
}

// Follows the same path as writeUp for a single cell. Shadows do not count as covering.
bool TView::cellExposed(TPoint p) const {
  const TView* v = this;
  while (v) {
    if (!(v->state & sfVisible)) return false;
    const auto* g = dynamic_cast<const TGroup*>(v);
    const TRect clip = g ? g->clip : v->getExtent();
    if (!clip.contains(p)) return false;
    p += v->origin;
    if (!v->owner) return (v->state & sfExposed) != 0;
    const TGroup* o = v->owner;
    for (const TView* s = o->last ? o->last->next : nullptr; s && s != v; s = s->next)
      if ((s->state & sfVisible) && s->getBounds().contains(p)) return false;
    v = o;
  }
  return false;
}

// ---- message ----

void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  // Delivered directly, not through the event queue, so the answer is ready on return; clearEvent
  // leaves the handler's address in infoPtr.
  receiver->handleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}
