#include "tv/history_viewer.h"

#include <algorithm>
#include <cstring>

#include "tv/history_list.h"

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  setRange(historyCount(static_cast<uchar>(historyId)));
  // The first entry is usually what the line holds already.
  if (range > 1) focusItem(1);
  if (hScrollBar) hScrollBar->setRange(0, std::max(historyWidth() - size.x + 3, 0));
}

TPalette& THistoryViewer::getPalette() const {
  static TPalette palette("\x06\x06\x07\x06\x06", 5);
  return palette;
}

void THistoryViewer::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  const char* s = historyStr(static_cast<uchar>(historyId), item);
  if (!s || maxLen <= 0) return;
  std::strncpy(dest, s, static_cast<size_t>(maxLen));
  // strncpy adds no terminator when the text fills maxLen, so dest needs maxLen + 1 bytes.
  dest[maxLen] = '\0';
}

int THistoryViewer::historyWidth() {
  int width = 0;
  for (int i = 0; i < historyCount(static_cast<uchar>(historyId)); ++i)
    width = std::max(width, static_cast<int>(std::strlen(historyStr(static_cast<uchar>(historyId), i))));
  return width;
}

void THistoryViewer::handleEvent(TEvent& event) {
  const bool take = (event.what == evMouseDown && event.mouse.doubleClick) ||
                    (event.what == evKeyDown && event.keyDown.keyCode == kbEnter);
  const bool leave = (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
                     (event.what == evCommand && event.message.command == cmCancel);
  // Decided before the base class sees the event, so a double click takes the entry already
  // focused.
  if (take || leave) {
    endModal(take ? cmOK : cmCancel);
    clearEvent(event);
    return;
  }
  TListViewer::handleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId) : TWindow(bounds, nullptr, wnNoNumber) {
  flags = wfClose;
  TRect r = getExtent();
  r.grow(-1, -1);
  // r is the inside of the frame, so both bars lie on the frame's own bottom and right lines.
  auto* hsb = new TScrollBar(TRect(r.a.x, r.b.y, r.b.x, r.b.y + 1));
  auto* vsb = new TScrollBar(TRect(r.b.x, r.a.y, r.b.x + 1, r.b.y));
  insert(hsb);
  insert(vsb);
  viewer = new THistoryViewer(r, hsb, vsb, historyId);
  insert(viewer);
}

TPalette& THistoryWindow::getPalette() const {
  // frame passive, active, icon; scroll bar page, controls; viewer normal, selected
  static TPalette palette("\x13\x13\x15\x18\x19\x13\x14", 7);
  return palette;
}

void THistoryWindow::getSelection(char* dest, int maxLen) { viewer->getText(dest, viewer->focused, maxLen); }

void THistoryWindow::handleEvent(TEvent& event) {
  // A click elsewhere closes the list without taking anything.
  if (event.what == evMouseDown && !containsMouse(event)) {
    endModal(cmCancel);
    clearEvent(event);
    return;
  }
  TWindow::handleEvent(event);
}
