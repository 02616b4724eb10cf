/*
 * Lays out marked items column by column, size.y to a column, and turns keys and mouse clicks into
 * a selection and a press. handleEvent passes a mouse press to trackMouse and keys to the arrow
 * loops, then to pressHotKey, then to the space bar test. Each change of sel is reported through
 * movedTo and followed by a redraw. What a press does to value, and which mark an item shows, is
 * left to overrides of press, mark and multiMark. Drawing and hit testing share column(), so a
 * click finds the item shown there.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tv/group.h"

TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
  // The cursor stands on the focused item's mark, hidden: nothing is typed here.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  // The chain goes in any case, also when a text cannot be kept (no memory).
  struct Chain {
    TSItem* head;
    ~Chain() { TSItem::deleteChain(head); }
  } chain{aStrings};
  for (const TSItem* p = chain.head; p; p = p->next) strings.push_back(p->value);
  setCursor(2, 0);
}

ushort TCluster::dataSize() { return sizeof(uint16_t); }

void TCluster::getData(void* rec) {
  // Only the low 16 bits travel: a value of 0x12345 is stored as 0x2345, and setData leaves the
  // upper bits zero.
  const auto v = static_cast<uint16_t>(value);
  std::memcpy(rec, &v, sizeof v);
}

void TCluster::setData(void* rec) {
  uint16_t v;
  std::memcpy(&v, rec, sizeof v);
  value = v;
  drawView();
}

TPalette& TCluster::getPalette() const {
  // normal, selected, shortcut, shortcut when selected, disabled
  static TPalette palette("\x10\x11\x12\x12\x1F", 5);
  return palette;
}

bool TCluster::mark(int) { return false; }
uchar TCluster::multiMark(int item) { return mark(item) ? 1 : 0; }
void TCluster::press(int) {}
void TCluster::movedTo(int) {}

bool TCluster::buttonState(int item) const {
  if (item < 0 || item >= count()) return false;
  // Items from 32 up have no bit in the mask and count as enabled. Testing that first also keeps
  // the shift below the width of the word, where it is defined.
  return item >= 32 || (enableMask & (uint32_t{1} << item)) != 0;
}

void TCluster::setButtonState(uint32_t aMask, bool enable) {
  if (enable) enableMask |= aMask;
  else enableMask &= ~aMask;
  // With no enabled item left the cluster stops being selectable, and handleEvent then ignores
  // keys and clicks until one is enabled again.
  bool any = false;
  for (int i = 0; i < count(); ++i) any = any || buttonState(i);
  if (any) options |= ofSelectable;
  else options &= ~ofSelectable;
  drawView();
}

int TCluster::row(int item) const { return size.y > 0 ? item % size.y : 0; }

// Each column is as wide as its longest item plus the icon and a gap.
int TCluster::column(int item) const {
  if (size.y <= 0 || item < size.y) return 0;
  int col = 0;
  // Adds up the full columns before the item's own. With size.y 2 and texts of 3, 5 and 4
  // characters, item 2 starts at 5 + 6 = 11.
  for (int first = 0; first + size.y <= item; first += size.y) {
    int width = 0;
    for (int i = first; i < first + size.y && i < count(); ++i)
      width = std::max(width, cstrlen(strings[static_cast<size_t>(i)].c_str()));
    col += width + 6;
  }
  return col;
}

int TCluster::findSel(TPoint p) const {
  if (!getExtent().contains(p)) return -1;
  int i = 0;
  while (i + size.y < count() && p.x >= column(i + size.y)) i += size.y;
  // A short last column leaves empty rows: with size.y 3 and 5 items, row 2 of the second column
  // gives 5, which is no item.
  const int item = i + p.y;
  return item < count() ? item : -1;
}

void TCluster::drawBox(const char* icon, char marker) {
  const char markers[3] = {' ', marker, '\0'};
  drawMultiBox(icon, markers);
}

void TCluster::drawMultiBox(const char* icon, const char* marker) {
  const TAttrPair cNorm = getColor(0x0301);
  const TAttrPair cSel = getColor(0x0402);
  const TAttrPair cDis = getColor(0x0505);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', cNorm[0], size.x);
    for (int item = y; item < count(); item += size.y) {
      const int col = column(item);
      if (col >= size.x) break;
      const TAttrPair color = !buttonState(item) ? cDis : (item == sel && (state & sfFocused)) ? cSel : cNorm;
      const int width = column(item + size.y) - col;
      // An item with no neighbour to its right fills the row to the view's edge; the others fill
      // just their own column.
      b.moveChar(col, ' ', color[0], item + size.y < count() ? width : size.x - col);
      b.moveStr(col, icon, color[0]);
      // The result of multiMark is used as an index unchecked, so marker needs a glyph for every
      // value an override returns.
      b.putChar(col + 2, marker[multiMark(item)]);
      b.moveCStr(col + 5, strings[static_cast<size_t>(item)].c_str(), color);
      if (showMarkers && (state & sfFocused) && item == sel) b.putChar(col, '\xAF');
    }
    writeBuf(0, y, size.x, 1, b);
  }
  setCursor(column(sel) + 2, row(sel));
}

void TCluster::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfFocused)) drawView();
}

// The same row of the next column, else the next row of the first column.
int TCluster::columnRight(int s) const {
  const int n = count();
  s += size.y;
  if (s >= n) {
    // With size.y 3 and 5 items, 1 goes to 4, 4 wraps to 2, and 2 wraps to 0.
    s = s % size.y + 1;
    if (s >= size.y || s >= n) s = 0;
  }
  return s;
}

// The same row of the previous column, else the previous row of the last column.
int TCluster::columnLeft(int s) const {
  const int n = count();
  if (s >= size.y) return s - size.y;
  int r = s - 1;
  // From the top left, start at the bottom of the first column. With size.y 3 and 5 items, 0 goes
  // to 2, and 2 goes to 4.
  if (r < 0) r = std::min(size.y, n) - 1;
  while (r + size.y < n) r += size.y;
  return r;
}

void TCluster::moveSel(int item, TEvent& event) {
  if (item >= 0 && item < count()) {
    sel = item;
    movedTo(sel);
    drawView();
  }
  clearEvent(event);
}

bool TCluster::pressHotKey(TEvent& event) {
  const uchar ch = event.keyDown.charScan.charCode;
  for (int i = 0; i < count(); ++i) {
    const char c = hotKey(strings[static_cast<size_t>(i)].c_str());
    if (c == 0) continue;
    // A bare letter counts only when the cluster has the focus or in the post-process phase, so a
    // focused view can use it first. The Alt combination works in any phase.
    const bool plain = (owner && owner->phase == TGroup::phPostProcess) || (state & sfFocused);
    if (event.keyDown.keyCode == getAltCode(c) ||
        (plain && ch != 0 && std::toupper(ch) == static_cast<unsigned char>(c))) {
      if (buttonState(i) && focus()) {
        sel = i;
        movedTo(sel);
        press(sel);
        drawView();
      }
      // The key is used up even when the item is disabled or the focus is refused.
      clearEvent(event);
      return true;
    }
  }
  return false;
}

void TCluster::trackMouse(TEvent& event) {
  const int start = findSel(makeLocal(event.mouse.where));
  if (start >= 0 && buttonState(start)) {
    sel = start;
    movedTo(sel);
  }
  drawView();
  while (mouseEvent(event, evMouseMove)) {
  }
  const int end = findSel(makeLocal(event.mouse.where));
  // The press happens on release, and only over the item first hit. Dragging away cancels it,
  // though sel has already moved.
  if (end >= 0 && end == sel && buttonState(sel)) {
    press(sel);
    drawView();
  }
  clearEvent(event);
}

void TCluster::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!(options & ofSelectable)) return;
  if (event.what == evMouseDown) {
    trackMouse(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const bool focused = (state & sfFocused) != 0;
  const int n = count();
  if (focused && n > 0) {
    int s = sel;
    switch (ctrlToArrow(event.keyDown.keyCode)) {
      case kbUp:
        // Skips disabled items and goes round at most once, as coming back to sel ends the loop.
        // With 4 items, sel 0 and item 3 disabled, Up lands on 2.
        do {
          s = (s + n - 1) % n;
        } while (!buttonState(s) && s != sel);
        moveSel(s, event);
        return;
      case kbDown:
        do {
          s = (s + 1) % n;
        } while (!buttonState(s) && s != sel);
        moveSel(s, event);
        return;
      case kbRight:
        do {
          s = columnRight(s);
        } while (!buttonState(s) && s != sel);
        moveSel(s, event);
        return;
      case kbLeft:
        do {
          s = columnLeft(s);
        } while (!buttonState(s) && s != sel);
        moveSel(s, event);
        return;
      default:
        break;
    }
  }
  if (pressHotKey(event)) return;
  if (focused && event.keyDown.charScan.charCode == ' ' && buttonState(sel)) {
    press(sel);
    drawView();
    clearEvent(event);
  }
}
