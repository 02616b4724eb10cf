#include "tv/input_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr char leftArrow = '\x11';   // ◄
constexpr char rightArrow = '\x10';  // ►

bool isWordChar(char c) { return c != ' '; }

}  // namespace

// A negative length counts as 0, so there is room for the terminator in either case.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), data(new char[static_cast<size_t>(std::max(aMaxLen, 0)) + 1]), maxLen(std::max(aMaxLen, 0)) {
  data[0] = '\0';
  state |= sfCursorVis;
  // ofFirstClick passes on the press that selects the line, so one click can also place the
  // cursor.
  options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() { delete[] data; }

int TInputLine::length() const { return static_cast<int>(std::strlen(data)); }

ushort TInputLine::dataSize() { return static_cast<ushort>(maxLen + 1); }

void TInputLine::getData(void* rec) { std::memcpy(rec, data, static_cast<size_t>(maxLen) + 1); }

void TInputLine::setData(void* rec) {
  // Reads maxLen bytes however short the text is, so the record must have its full size.
  std::memcpy(data, rec, static_cast<size_t>(maxLen));
  data[maxLen] = '\0';
  selectAll(true);
}

void TInputLine::setText(const char* s) {
  std::strncpy(data, s ? s : "", static_cast<size_t>(maxLen));
  data[maxLen] = '\0';
  selectAll(true);
}

TPalette& TInputLine::getPalette() const {
  // passive, active, selection, arrows
  static TPalette palette("\x13\x13\x14\x15", 4);
  return palette;
}

bool TInputLine::canScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  // With 20 characters in a width of 10, scrolling stops at firstPos 12, where the last character
  // stands in cell 8.
  if (delta > 0) return length() - firstPos + 2 > size.x;
  return false;
}

// Code may write `data` directly; the positions must stay inside the text.
void TInputLine::clampPositions() {
  const int len = length();
  curPos = std::clamp(curPos, 0, len);
  selStart = std::clamp(selStart, 0, len);
  // selStart is already inside the text, so the lower bound cannot pass len, as std::clamp
  // requires.
  selEnd = std::clamp(selEnd, selStart, len);
  firstPos = std::clamp(firstPos, 0, std::max(len, 0));
}

void TInputLine::drawText(TDrawBuffer& b, uchar color, int width) {
  b.moveStr(1, data + firstPos, color, textPage(), width);
}

void TInputLine::draw() {
  clampPositions();
  const uchar color = getColor((state & sfFocused) ? 2 : 1)[0];
  TDrawBuffer b;
  b.moveChar(0, ' ', color, size.x);
  if (firstPos < length()) drawText(b, color, size.x - 2);
  if (canScroll(1)) b.moveChar(size.x - 1, rightArrow, getColor(4)[0], 1);
  if (canScroll(-1)) b.moveChar(0, leftArrow, getColor(4)[0], 1);
  if (state & sfFocused) {
    const int l = std::max(0, selStart - firstPos);
    const int r = std::min(size.x - 2, selEnd - firstPos);
    if (l < r) b.moveChar(l + 1, 0, getColor(3)[0], r - l);
  }
  writeLine(0, 0, size.x, size.y, b);
  setCursor(curPos - firstPos + 1, 0);
}

void TInputLine::selectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? length() : 0;
  curPos = selEnd;
  // Shows the end of the text with the cursor behind it: length 20 in width 10 gives firstPos 12
  // and cursor cell 9.
  firstPos = std::max(0, curPos - size.x + 2);
  drawView();
}

void TInputLine::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // Gaining the selection marks the whole text, so the next typed character replaces it; losing it
  // clears the mark and returns to the start.
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected))) selectAll(enable);
  else if (aState == sfFocused) drawView();
}

bool TInputLine::valid(ushort command) { return TView::valid(command); }

int TInputLine::mouseDelta(const TEvent& event) {
  const TPoint mouse = makeLocal(event.mouse.where);
  if (mouse.x <= 0) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

int TInputLine::mousePos(const TEvent& event) {
  const TPoint mouse = makeLocal(event.mouse.where);
  // Undoes the one-cell margin: cell 4 with firstPos 3 is offset 6.
  const int pos = std::max(mouse.x, 1) + firstPos - 1;
  return std::clamp(pos, 0, length());
}

void TInputLine::deleteSelect() {
  if (selStart >= selEnd) return;
  const int len = length();
  // The extra byte moves the terminator along with the tail.
  std::memmove(data + selStart, data + selEnd, static_cast<size_t>(len - selEnd) + 1);
  curPos = selStart;
  selEnd = selStart;
}

void TInputLine::adjustSelectBlock(int anchor) {
  selStart = std::min(curPos, anchor);
  selEnd = std::max(curPos, anchor);
}

void TInputLine::makeCursorVisible() {
  if (firstPos > curPos) firstPos = curPos;
  // Keeps the cursor left of the view's edge: at curPos 15 in width 10, firstPos must be at least
  // 7.
  const int i = curPos - size.x + 2;
  if (firstPos < i) firstPos = i;
}

void TInputLine::trackMouse(TEvent& event) {
  // A press where scrolling is possible scrolls, a double click selects all, and other presses
  // drag out a selection from the anchor.
  int delta = mouseDelta(event);
  if (canScroll(delta)) {
    // Holding the button on an arrow mark scrolls.
    do {
      if (canScroll(delta)) {
        firstPos += delta;
        drawView();
      }
    } while (mouseEvent(event, evMouseAuto));
    return;
  }
  if (event.mouse.doubleClick) {
    selectAll(true);
    return;
  }
  const int anchor = mousePos(event);
  do {
    // Scrolling waits for the repeat events, so moving the mouse quickly does not speed it up.
    if (event.what == evMouseAuto) {
      delta = mouseDelta(event);
      if (canScroll(delta)) firstPos += delta;
    }
    curPos = mousePos(event);
    adjustSelectBlock(anchor);
    drawView();
  } while (mouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::insertChar(char c) {
  // The selection goes first, so typing replaces it; the length is read after that.
  deleteSelect();
  int len = length();
  if ((state & sfCursorIns) && curPos < len) {
    // Overwrite mode replaces the character under the cursor.
    std::memmove(data + curPos, data + curPos + 1, static_cast<size_t>(len - curPos));
    // Taking the old character out first lets a full line still be overwritten.
    --len;
  }
  // A full line drops the character, though editKey still reports the key as used.
  if (len < maxLen) {
    std::memmove(data + curPos + 1, data + curPos, static_cast<size_t>(len - curPos) + 1);
    data[curPos++] = c;
  }
}

// Returns false for keys the line leaves to others.
bool TInputLine::editKey(TEvent& event) {
  const ushort key = ctrlToArrow(event.keyDown.keyCode);
  const bool shift = (event.keyDown.controlKeyState & kbShiftState) != 0;
  const int len = length();
  const bool moves =
      key == kbLeft || key == kbRight || key == kbHome || key == kbEnd || key == kbCtrlLeft || key == kbCtrlRight;
  int anchor = curPos;
  if (moves && shift && selStart != selEnd) anchor = curPos == selStart ? selEnd : selStart;
  switch (key) {
    case kbLeft:
      if (curPos > 0) --curPos;
      break;
    case kbRight:
      if (curPos < len) ++curPos;
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = len;
      break;
    case kbCtrlLeft:
      while (curPos > 0 && !isWordChar(data[curPos - 1])) --curPos;
      while (curPos > 0 && isWordChar(data[curPos - 1])) --curPos;
      break;
    case kbCtrlRight:
      while (curPos < len && isWordChar(data[curPos])) ++curPos;
      while (curPos < len && !isWordChar(data[curPos])) ++curPos;
      break;
    case kbBack:
      if (selStart < selEnd) {
        deleteSelect();
      } else if (curPos > 0) {
        std::memmove(data + curPos - 1, data + curPos, static_cast<size_t>(len - curPos) + 1);
        --curPos;
        if (firstPos > 0) --firstPos;
      }
      break;
    case kbDel:
      if (selStart == selEnd && curPos < len) {
        selStart = curPos;
        selEnd = curPos + 1;
      }
      deleteSelect();
      break;
    case kbIns:
      setState(sfCursorIns, !(state & sfCursorIns));
      break;
    default: {
      if (const std::optional<uchar> ch = typedByte(event.keyDown, textPage())) {
        insertChar(static_cast<char>(*ch));
      } else if (event.keyDown.keyCode == kbCtrlY) {
        data[0] = '\0';
        curPos = 0;
      } else {
        return false;
      }
    }
  }
  if (moves && shift) {
    adjustSelectBlock(anchor);
  } else if (key != kbIns) {
    selStart = selEnd = curPos;
  }
  return true;
}

void TInputLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!(state & sfSelected)) return;
  clampPositions();
  if (event.what == evMouseDown) {
    trackMouse(event);
    clearEvent(event);
  } else if (event.what == evKeyDown) {
    if (!editKey(event)) return;
    makeCursorVisible();
    drawView();
    clearEvent(event);
  }
}
