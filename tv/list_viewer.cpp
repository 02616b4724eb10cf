#include "tv/list_viewer.h"

#include <algorithm>
#include <vector>

#include "tv/group.h"

namespace {

constexpr char divider = '\xB3';                       // │
// Left and right marks in pairs, which drawList indexes by 0 for focused, 2 for selected and 4 for
// neither.
constexpr const char* markers = "\xAF\xAE\x1A\x1B  ";  // » « → ←, blanks

}  // namespace

// A column count of 0 becomes 1, because widths are divided by it.
TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max<int>(aNumCols, 1)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  if (vScrollBar) {
    // One column of 10 rows pages by 9, keeping a row in sight; three such columns page by 30 and
    // step by 10.
    if (numCols == 1) vScrollBar->setStep(std::max(size.y - 1, 1), 1);
    else vScrollBar->setStep(size.y * numCols, size.y);
  }
  if (hScrollBar) hScrollBar->setStep(std::max(size.x / numCols, 1), 1);
}

void TListViewer::shutDown() {
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  TView::shutDown();
}

void TListViewer::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  if (hScrollBar) hScrollBar->setStep(std::max(size.x / numCols, 1), hScrollBar->arStep);
}

TPalette& TListViewer::getPalette() const {
  // active, inactive, focused, selected, divider
  static TPalette palette("\x1A\x1A\x1B\x1C\x1D", 5);
  return palette;
}

void TListViewer::getText(char* dest, int, int) { dest[0] = '\0'; }

// In an inactive list this still shows the focused item, in the selected colour.
bool TListViewer::isSelected(int item) { return item == focused; }

std::string TListViewer::itemText(int item, int width) {
  // The spare byte, set to zero again after the call, ends a text that fills the width.
  std::vector<char> buf(static_cast<size_t>(std::max(width, 0)) + 1, '\0');
  getText(buf.data(), item, width);
  buf.back() = '\0';
  return std::string(buf.data());
}

int TListViewer::drawItemText(TDrawBuffer& b, int x, int, const std::string& text, int skip, uchar color, int width) {
  return b.moveStr(x, text.c_str(), color, textPage(), width, skip);
}

void TListViewer::draw() { drawList("<empty>"); }

// Column j spans [j * w, (j + 1) * w) with w = size.x / numCols; the text is
// one cell in and every column but the last ends in a divider.
void TListViewer::drawList(const char* emptyText) {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uchar normalColor = getColor(active ? 1 : 2)[0];
  const uchar focusedColor = getColor(3)[0];
  const uchar selectedColor = getColor(4)[0];
  const uchar dividerColor = getColor(5)[0];
  const int indent = hScrollBar ? std::max(hScrollBar->value, 0) : 0;
  const int colWidth = size.x / numCols;
  // The tail column, between a blank and the right margin, when it leaves
  // room for text.
  const int tail = numCols == 1 && tailWidth() > 0 && tailWidth() + 4 < size.x ? tailWidth() : 0;
  // On the focused row's first character, or on the text of an empty list.
  if (range == 0) setCursor(1, 0);
  TDrawBuffer b;
  for (int i = 0; i < size.y; ++i) {
    for (int j = 0; j < numCols; ++j) {
      const int item = j * size.y + i + topItem;
      const int x = j * colWidth;
      const bool lastCol = j == numCols - 1;
      const int width = lastCol ? size.x - x : colWidth;
      uchar color = normalColor;
      int scOff = 4;
      if (active && item == focused && range > 0) {
        color = focusedColor;
        setCursor(x + 1, i);
        scOff = 0;
      } else if (item < range && isSelected(item)) {
        color = selectedColor;
        scOff = 2;
      }
      b.moveChar(x, ' ', color, width);
      const int textWidth = width - (lastCol ? 1 : 2) - (tail > 0 ? tail + 2 : 0);
      if (item < range) {
        drawItemText(b, x + 1, item, itemText(item, indent + textWidth), indent, color, textWidth);
        if (tail > 0) {
          const std::string end = tailText(item).substr(0, static_cast<size_t>(tail));
          b.moveStr(x + width - 1 - static_cast<int>(end.size()), end.c_str(), color, textPage(), tail);
        }
        if (showMarkers) {
          b.putChar(x, markers[scOff]);
          b.putChar(x + width - (lastCol ? 1 : 2), markers[scOff + 1]);
        }
      } else if (i == 0 && j == 0 && range == 0 && emptyText) {
        b.moveStr(x + 1, emptyText, getColor(1)[0], textWidth);
      }
      if (!lastCol) b.moveChar(x + width - 1, divider, dividerColor, 1);
    }
    writeLine(0, i, size.x, 1, b);
  }
}

// Expects an item within the range and scrolls no further than needed. With 10 rows and topItem 0,
// item 12 in one column gives topItem 3. Two columns move by whole columns, so item 25 gives
// topItem 10.
void TListViewer::focusItem(int item) {
  focused = item;
  const int rows = std::max(size.y, 1);
  const int perPage = rows * numCols;
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % rows;
  } else if (item >= topItem + perPage) {
    topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  // Setting the bar brings a broadcast back here through handleEvent; the values then agree, so
  // the view is drawn and the round trip ends.
  if (vScrollBar && vScrollBar->value != item) vScrollBar->setValue(item);
  else drawView();
}

void TListViewer::focusItemNum(int item) {
  // With no items the upper bound would be -1, below the lower one.
  if (range <= 0) return;
  focusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::selectItem(int) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::setRange(int aRange) {
  range = std::max(aRange, 0);
  // Shrinking the list to 4 items moves a focus on 7 to item 3.
  focused = range == 0 ? 0 : std::min(focused, range - 1);
  if (topItem > focused) topItem = focused;
  if (vScrollBar) {
    vScrollBar->setParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
  }
  // The focused item may have moved off the page.
  if (range > 0) focusItem(focused);
  drawView();
}

void TListViewer::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // The scroll bars stay shown: hiding and showing a view makes its owner
  // pick its current view afresh, which would move the focus of a modeless
  // dialog whenever it is activated.
  if (aState & (sfSelected | sfActive | sfVisible)) drawView();
}

int TListViewer::itemAt(TPoint mouse) const {
  const int colWidth = std::max(size.x / numCols, 1);
  const int col = std::clamp(mouse.x / colWidth, 0, numCols - 1);
  // The column is clamped but the row is not, so the result can lie past the list. With 10 rows
  // and topItem 20, row 3 of column 1 is item 33.
  return mouse.y + size.y * col + topItem;
}

// Follows the mouse while the button is held; outside the view the focus
// steps towards it, so the list scrolls.
void TListViewer::trackMouse(TEvent& event) {
  // Read now, because mouseEvent puts later events into the same record.
  const bool doubleClick = event.mouse.doubleClick;
  int newItem = itemAt(makeLocal(event.mouse.where));
  focusItemNum(newItem);
  while (mouseEvent(event, evMouseMove | evMouseAuto)) {
    const TPoint mouse = makeLocal(event.mouse.where);
    if (mouseInView(event.mouse.where)) {
      newItem = itemAt(mouse);
    } else if (numCols == 1) {
      // Counts from the focused item, so holding the button outside keeps moving one item per
      // event.
      if (mouse.y < 0) newItem = focused - 1;
      else if (mouse.y >= size.y) newItem = focused + 1;
    } else {
      const int rows = std::max(size.y, 1);
      if (mouse.x < 0) newItem = focused - rows;
      else if (mouse.x >= size.x) newItem = focused + rows;
      else if (mouse.y < 0) newItem = focused - focused % rows;
      else if (mouse.y >= size.y) newItem = focused - focused % rows + rows - 1;
    }
    if (newItem != focused) focusItemNum(newItem);
  }
  // A double click selects once the button is released, with whatever item is focused by then.
  if (doubleClick && focused < range) selectItem(focused);
}

bool TListViewer::moveByKey(TEvent& event) {
  int newItem = focused;
  const int perPage = size.y * numCols;
  if (event.keyDown.charScan.charCode == ' ' && focused < range) {
    selectItem(focused);
    return true;
  }
  switch (ctrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
      newItem = focused - 1;
      break;
    case kbDown:
      newItem = focused + 1;
      break;
    case kbRight:
      if (numCols == 1) return false;
      newItem = focused + size.y;
      break;
    case kbLeft:
      if (numCols == 1) return false;
      newItem = focused - size.y;
      break;
    case kbPgDn:
      newItem = focused + perPage;
      break;
    case kbPgUp:
      newItem = focused - perPage;
      break;
    case kbHome:
      newItem = topItem;
      break;
    case kbEnd:
      newItem = topItem + perPage - 1;
      break;
    case kbCtrlPgDn:
      newItem = range - 1;
      break;
    case kbCtrlPgUp:
      newItem = 0;
      break;
    default:
      return false;
  }
  focusItemNum(newItem);
  return true;
}

void TListViewer::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown:
      trackMouse(event);
      clearEvent(event);
      break;
    case evMouseWheel:
      // One notch moves by an item, or by a whole column when there are several.
      if (range > 0) focusItemNum(focused + (event.mouse.wheel == mwUp ? -1 : 1) * (numCols == 1 ? 1 : size.y));
      clearEvent(event);
      break;
    case evKeyDown:
      if (moveByKey(event)) clearEvent(event);
      break;
    case evBroadcast:
      // A list that cannot be selected ignores its scroll bars.
      if (!(options & ofSelectable)) break;
      if (event.message.command == cmScrollBarClicked &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        focus();
      } else if (event.message.command == cmScrollBarChanged) {
        if (vScrollBar && event.message.infoPtr == vScrollBar) focusItemNum(vScrollBar->value);
        else if (hScrollBar && event.message.infoPtr == hScrollBar) drawView();
      }
      break;
    default:
      break;
  }
}
