#include "tv/history.h"

#include <vector>

#include "tv/group.h"
#include "tv/history_list.h"
#include "tv/history_viewer.h"

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Lets the icon see Down after the focused line has left the key unhandled.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette& THistory::getPalette() const {
  // arrow, sides
  static TPalette palette("\x16\x17", 2);
  return palette;
}

void THistory::draw() {
  TDrawBuffer b;
  b.moveCStr(0, "\xDE~\x19~\xDD", getColor(0x0102));
  writeLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, historyId);
  w->helpCtx = link->helpCtx;
  return w;
}

void THistory::recordHistory(const char* s) { historyAdd(static_cast<uchar>(historyId), s); }

void THistory::shutDown() {
  link = nullptr;
  TView::shutDown();
}

void THistory::dropDown() {
  if (!owner) return;
  recordHistory(link->data);
  // Over the line, one column wider on each side, up to seven rows down.
  TRect r = link->getBounds();
  // With room in the owner, a line at (10,5)-(30,6) gives a window at (9,4)-(31,12).
  r.a.x--;
  r.b.x++;
  r.b.y += 7;
  r.a.y--;
  r.intersect(owner->getExtent());
  r.b.y--;
  // Too little room for a frame around a row of entries.
  if (r.b.x - r.a.x < 5 || r.b.y - r.a.y < 3) return;
  // Destroyed also when an exception leaves the modal loop.
  TObjectHolder<THistoryWindow> w(initHistoryWindow(r));
  if (!w) return;
  if (owner->execView(w.get()) == cmOK) {
    // One byte more than maxLen, for the terminator getText writes.
    std::vector<char> text(static_cast<size_t>(link->maxLen) + 1);
    w->getSelection(text.data(), link->maxLen);
    link->setText(text.data());
  }
}

void THistory::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!link) return;
  const bool open =
      event.what == evMouseDown ||
      (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kbDown && (link->state & sfFocused));
  if (open) {
    if (link->focus()) dropDown();
    clearEvent(event);
  } else if (event.what == evBroadcast &&
             ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
              event.message.command == cmRecordHistory)) {
    recordHistory(link->data);
  }
}
