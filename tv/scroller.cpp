/*
 * Shows a part of larger contents, delta being the offset of its top left cell. The scroll bars
 * hold the position: scrollTo() and setLimit() change them, their broadcasts come back through
 * handleEvent() to scrollDraw(), and that copies the values into delta. drawLock holds drawing
 * back meanwhile, so moving both bars draws once.
 */
#include "tv/scroller.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

TPalette& TScroller::getPalette() const {
  static TPalette palette("\x06\x07", 2);
  return palette;
}

void TScroller::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  ++drawLock;
  setLimit(limit.x, limit.y);
  --drawLock;
  // The full redraw that follows covers whatever setLimit() asked for under the lock.
  drawFlag = false;
  drawView();
}

void TScroller::checkDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    drawView();
  }
}

void TScroller::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseWheel && vScrollBar) {
    vScrollBar->handleEvent(event);
    return;
  }
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
    scrollDraw();
}

void TScroller::scrollDraw() {
  const TPoint d{hScrollBar ? hScrollBar->value : 0, vScrollBar ? vScrollBar->value : 0};
  if (d == delta) return;
  // The cursor stays on the same spot of the contents: when delta.y goes from 3 to 5 it moves up 2
  // rows.
  setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
  delta = d;
  if (drawLock != 0) drawFlag = true;
  else drawView();
}

void TScroller::scrollTo(int x, int y) {
  ++drawLock;
  if (hScrollBar) hScrollBar->setValue(x);
  if (vScrollBar) vScrollBar->setValue(y);
  --drawLock;
  checkDraw();
}

void TScroller::setLimit(int x, int y) {
  limit = TPoint{x, y};
  ++drawLock;
  // The largest value puts the last page in view: 200 columns in a view of 20 give 180.
  if (hScrollBar) hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
  --drawLock;
  checkDraw();
}

void TScroller::showSBar(TScrollBar* s) {
  if (!s) return;
  if (getState(sfActive | sfSelected)) s->show();
  else s->hide();
}

void TScroller::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    showSBar(hScrollBar);
    showSBar(vScrollBar);
  }
}
