#include "views/text_viewer.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"

namespace {
uint16_t measured(const char* s) { return s ? static_cast<uint16_t>(std::min<size_t>(std::strlen(s), UINT16_MAX)) : 0; }
}  // namespace

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText)
    : TTextViewer(bounds, aVScrollBar, aText, measured(aText)) {}

// A length of 0 here gives an empty view, while setText measures the text in that case.
TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText, uint16_t aLength)
    : TScroller(bounds, nullptr, aVScrollBar), text(aText), textLength(aText ? aLength : 0) {
  fitLimit();
}

void TTextViewer::setText(const char* aText, uint16_t aLength) {
  text = aText;
  textLength = !aText ? 0 : aLength != 0 ? aLength : measured(aText);
  topLine = 0;
  topOffset = 0;
  fitLimit();
  scrollToLine(0);
  drawView();
}

TPalette& TTextViewer::getPalette() const {
  static TPalette palette("\x1A\x1B", 2);
  return palette;
}

int TTextViewer::firstBackslash(int from, int to) const {
  for (int i = from; i < to; ++i)
    if (at(i) == '\\') return i;
  return -1;
}

// For "one two three" in width 9 the search starts at offset 9, inside "three", and steps back to
// 8, just after a blank: the line is "one two " and the next starts at 8. With start inside the
// text and a width of at least 1, *next moves on by at least one character; lineCount and
// lineStart rely on that to end.
void TTextViewer::wrapLine(uint16_t start, int width, uint16_t* end, uint16_t* next) const {
  const int s = start;
  int e;
  // A rest that fits the width exactly is one line, not wrapped before its
  // last word.
  if (s + width >= textLength) {
    e = textLength;
  } else {
    // A backslash right at the limit also stops the search, so the word before it isn't wrapped.
    e = s + width;
    while (e > s && at(e - 1) != ' ' && at(e) != '\\') --e;
    if (e == s) e = s + width;  // one word wider than the view is cut
  }
  // A backslash inside the line ends it early, and *next steps over it; one at the very start
  // gives an empty line.
  const int backslash = firstBackslash(s, e);
  if (backslash >= 0) e = backslash;
  *end = static_cast<uint16_t>(e);
  *next = static_cast<uint16_t>(at(e) == '\\' && e < textLength ? e + 1 : e);
}

int TTextViewer::lineCount() const {
  int lines = 0;
  for (uint16_t pos = 0; text && pos < textLength; ++lines) {
    uint16_t end, next;
    wrapLine(pos, width(), &end, &next);
    pos = next;
  }
  return lines;
}

uint16_t TTextViewer::lineStart(int line) const {
  uint16_t pos = 0;
  for (int i = 0; i < line && text && pos < textLength; ++i) {
    uint16_t end;
    wrapLine(pos, width(), &end, &pos);
  }
  return pos;
}

void TTextViewer::draw() {
  topLine = static_cast<uint16_t>(std::max(delta.y, 0));
  topOffset = lineStart(topLine);
  const uchar color = getColor(1);
  TDrawBuffer b;
  uint16_t pos = topOffset;
  // Nothing is typed here: the hidden cursor stands where reading starts.
  setCursor(0, 0);
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', color, size.x);
    if (text && pos < textLength) {
      uint16_t end, next;
      wrapLine(pos, width(), &end, &next);
      b.moveBuf(0, text + pos, color, end - pos, textPage());
      pos = next;
    }
    writeLine(0, y, size.x, 1, b);
  }
}

// The text scrolls by whole wrapped lines; the width never scrolls.
void TTextViewer::fitLimit() {
  setLimit(size.x, lineCount());
  showScrollBar();
}

// Showing or hiding a view sends its dialog's focus back to the first
// control; the bar only follows the text, so the focus stays where it was.
void TTextViewer::showScrollBar() {
  if (!vScrollBar) return;
  const bool wanted = limit.y > size.y;
  if (wanted == ((vScrollBar->state & sfVisible) != 0)) return;
  TGroup* group = vScrollBar->owner;
  TView* focused = group != nullptr ? group->current : nullptr;
  if (wanted) vScrollBar->show();
  else vScrollBar->hide();
  if (focused != nullptr && group->current != focused) group->setCurrent(focused, TView::normalSelect);
}

void TTextViewer::scrollToLine(int line) {
  // With 20 lines in a view 5 high the last position is 15; text that fits stays at 0.
  line = std::clamp(line, 0, std::max(limit.y - size.y, 0));
  if (vScrollBar) {
    // With a bar, its value leads and scrollDraw copies it into delta.
    vScrollBar->setValue(line);
    scrollDraw();
  } else if (line != delta.y) {
    delta.y = line;
    drawView();
  }
}

void TTextViewer::changeBounds(const TRect& bounds) {
  TScroller::changeBounds(bounds);
  fitLimit();
  // A wider view needs fewer lines, so the old position may lie past the new end; the clamp pulls
  // it back.
  scrollToLine(delta.y);
}

// The scroll bar follows the text, not the focus as a scroller's would:
// the scroller's own showing and hiding is left out, so that the bar does
// not flicker (and reselect views) on every change of focus.
void TTextViewer::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfSelected)) showScrollBar();
}

void TTextViewer::handleEvent(TEvent& event) {
  if (event.what == evMouseWheel && !vScrollBar) {
    scrollToLine(delta.y + (event.mouse.wheel == mwUp ? -3 : 3));
    clearEvent(event);
    return;
  }
  TScroller::handleEvent(event);
  if (event.what != evKeyDown) return;
  const int page = std::max(size.y - 1, 1);
  int line = delta.y;
  switch (ctrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
      line -= 1;
      break;
    case kbDown:
      line += 1;
      break;
    case kbPgUp:
      line -= page;
      break;
    case kbPgDn:
      line += page;
      break;
    case kbHome:
    case kbCtrlPgUp:
      line = 0;
      break;
    case kbEnd:
    case kbCtrlPgDn:
      line = limit.y;
      break;
    default:
      return;
  }
  scrollToLine(line);
  clearEvent(event);
}
