/*
 * Adds to a group a frame, a title, a number, zooming and closing, and turns window commands and
 * Tab keys into actions. The constructor builds the frame through createFrame and inserts it as a
 * subview. Commands reach handleEvent after the subviews have had them and lead to dragView, close
 * or zoom, while setState enables those commands only for the selected window. When the owner
 * changes size, calcBounds works from the bounds the window last had on its own, kept in
 * ownBounds_ with the owner size of that time, and not from its last computed place.
 */
#include "tv/window.h"

#include "tv/new_str.h"

TPoint TWindow::minWinSize{16, 6};

// The frame maker is a plain function pointer because a virtual call from the TWindow constructor
// would not reach a derived class. A null pointer gives a window without a frame.
TWindowInit::TWindowInit() : createFrame(&TWindow::initFrame) {}
TWindowInit::TWindowInit(TFrame* (*cFrame)(TRect)) : createFrame(cFrame) {}

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TGroup(bounds),
      flags(wfMove | wfGrow | wfClose | wfZoom),
      zoomRect(getBounds()),
      number(aNumber),
      title(newStr(aTitle)) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  if (!createFrame) return;
  try {
    frame = createFrame(getExtent());
  } catch (...) {  // the destructor does not run for a window never made
    delete[] title;
    throw;
  }
  if (frame != nullptr) insert(frame);
}

TWindow::~TWindow() { delete[] title; }

void TWindow::setTitle(const char* aTitle) {
  delete[] title;
  title = newStr(aTitle);
  if (frame) frame->drawView();
}

void TWindow::shutDown() {
  // Cleared first so that the frame checks in this class skip it while the group shuts down.
  frame = nullptr;
  TGroup::shutDown();
}

void TWindow::close() {
  // valid can refuse the closing. After destroy the window is gone, so nothing may touch its
  // members.
  if (valid(cmClose)) {
    frame = nullptr;
    TObject::destroy(this);
  }
}

// The entries are indices that mapColor looks up further in the owners' palettes. The three tables
// are shared by all windows, and an unknown palette value gets the blue one.
TPalette& TWindow::getPalette() const {
  static TPalette blue("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
  static TPalette cyan("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
  static TPalette gray("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
  switch (palette) {
    case wpCyanWindow:
      return cyan;
    case wpGrayWindow:
      return gray;
    default:
      return blue;
  }
}

const char* TWindow::getTitle(short) { return title; }

TFrame* TWindow::initFrame(TRect bounds) { return new TFrame(bounds); }

void TWindow::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if (flags & (wfMove | wfGrow)) {
          if (owner) {
            TRect limits = owner->getExtent();
            TPoint min, max;
            sizeLimits(min, max);
            // The event is a command and not a mouse press, so dragView takes its keyboard branch.
            // The window flags are passed on as drag mode bits, so their values must agree with
            // dmDragMove and dmDragGrow.
            dragView(event, dragMode | (flags & (wfMove | wfGrow)), limits, min, max);
          }
          // By now the event may hold the key that ended the drag, which must not travel on.
          clearEvent(event);
        }
        break;
      case cmClose:
        // A null infoPtr addresses whichever window gets the command; otherwise only the window
        // named there obeys.
        if ((flags & wfClose) && (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
          // Cleared before close, which may destroy this window.
          clearEvent(event);
          if (!(state & sfModal)) {
            close();
          } else {
            // A modal window is not destroyed here but queues cmCancel. The local event then holds
            // that command too, so it is cleared again to keep it from being handled twice.
            event = commandEvent(cmCancel);
            putEvent(event);
            clearEvent(event);
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
          zoom();
          clearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbTab:
        focusNext(false);
        clearEvent(event);
        break;
      case kbShiftTab:
        focusNext(true);
        clearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && number != wnNoNumber && (options & ofSelectable)) {
    select();
    clearEvent(event);
  }
}

void TWindow::setState(ushort aState, bool enable) {
  TGroup::setState(aState, enable);
  if (aState & sfSelected) {
    // The nested call passes only sfActive, so it does not come back into this branch.
    setState(sfActive, enable);
    TCommandSet windowCommands;
    windowCommands += cmNext;
    windowCommands += cmPrev;
    if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (flags & wfClose) windowCommands += cmClose;
    if (flags & wfZoom) windowCommands += cmZoom;
    if (enable) enableCommands(windowCommands);
    else disableCommands(windowCommands);
  }
}

void TWindow::calcBounds(TRect& bounds, TPoint delta) {
  if (!owner) {
    TGroup::calcBounds(bounds, delta);
    return;
  }
  const TPoint ownerSize = owner->size;
  // Starts afresh on the first call, or when the window is no longer where the last call put it,
  // meaning it was moved or resized in between. The owner already has its new size, so subtracting
  // delta gives the old one.
  if (!followsOwner_ || getBounds() != placedByOwner_) {
    ownBounds_ = getBounds();
    ownOwnerSize_ = ownerSize - delta;
  }
  // Working from the stored bounds keeps rounding from adding up. With an owner going from 80 to
  // 40 and back, edge 35 would become 18 and then 36 step by step; from the start it is 35 again.
  calcBoundsFrom(ownBounds_, ownerSize - ownOwnerSize_, bounds);
  keepPlaceToCentre(bounds, ownerSize);
  // Back inside the owner as far as it fits; a window wider or taller than
  // the owner keeps its top left corner (title bar, close icon) in view.
  if (bounds.b.x > ownerSize.x) bounds.move(ownerSize.x - bounds.b.x, 0);
  if (bounds.b.y > ownerSize.y) bounds.move(0, ownerSize.y - bounds.b.y);
  if (bounds.a.x < 0) bounds.move(-bounds.a.x, 0);
  if (bounds.a.y < 0) bounds.move(0, -bounds.a.y);
  placedByOwner_ = bounds;
  followsOwner_ = true;
}

// A window that keeps its size when its owner changes size (a dialog) keeps
// its place relative to the owner's centre: a centred dialog stays centred
// as the terminal grows, and one moved off centre keeps its offset.
void TWindow::keepPlaceToCentre(TRect& bounds, TPoint ownerSize) const {
  auto centredAt = [](int ownerLength, int length) {
    const int room = ownerLength - length;
    // A length of 30 sits at 25 in an owner of 80 and at 35 in one of 100, so the window shifts by
    // 10. With room = -3 the result is -2, where plain division would give -1.
    return room >= 0 ? room / 2 : -((1 - room) / 2);  // rounds down on both sides of 0
  };
  const TPoint extent = bounds.b - bounds.a;
  if (!(growMode & (gfGrowLoX | gfGrowHiX)))
    bounds.move(centredAt(ownerSize.x, extent.x) - centredAt(ownOwnerSize_.x, extent.x), 0);
  if (!(growMode & (gfGrowLoY | gfGrowHiY)))
    bounds.move(0, centredAt(ownerSize.y, extent.y) - centredAt(ownOwnerSize_.y, extent.y));
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
  TView::sizeLimits(min, max);
  min = minWinSize;
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
  const TRect r = getExtent();
  // Both bars lie on the border and leave the corners free: in a 40x12 window the vertical one is
  // (39,1)-(40,11) and the horizontal one (2,11)-(38,12).
  const TRect bar = (aOptions & sbVertical) ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                            : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* s = new TScrollBar(bar);
  insert(s);
  if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
  return s;
}

void TWindow::zoom() {
  TPoint minSize, maxSize;
  sizeLimits(minSize, maxSize);
  // The size alone tells whether the window is zoomed. zoomRect is saved only on the way up, so
  // zooming again returns to those bounds.
  if (size != maxSize) {
    zoomRect = getBounds();
    TRect r(0, 0, maxSize.x, maxSize.y);
    locate(r);
  } else {
    locate(zoomRect);
  }
  if (frame) frame->drawView();
}
