#include "views/text_viewer.h"

#include <algorithm>
#include <cstring>

namespace {
uint16_t measured(const char* s) {
  return s ? static_cast<uint16_t>(std::min<size_t>(std::strlen(s), UINT16_MAX)) : 0;
}
}  // namespace

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText)
    : TTextViewer(bounds, aVScrollBar, aText, measured(aText)) {}

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText, uint16_t aLength)
    : TScroller(bounds, nullptr, aVScrollBar), text(aText), textLength(aText ? aLength : 0) {}

void TTextViewer::setText(const char* aText, uint16_t aLength) {
  text = aText;
  textLength = !aText ? 0 : aLength != 0 ? aLength : measured(aText);
  topLine = 0;
  topOffset = 0;
  alignWithOffset();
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

void TTextViewer::wrapLine(uint16_t start, int width, uint16_t* end, uint16_t* next) const {
  const int s = start;
  int e;
  // A rest that fits the width exactly is one line, not wrapped before its
  // last word.
  if (s + width >= textLength) {
    e = textLength;
  } else {
    e = s + width;
    while (e > s && at(e - 1) != ' ' && at(e) != '\\') --e;
    if (e == s) e = s + width;  // one word wider than the view is cut
  }
  const int backslash = firstBackslash(s, e);
  if (backslash >= 0) e = backslash;
  *end = static_cast<uint16_t>(e);
  *next = static_cast<uint16_t>(at(e) == '\\' && e < textLength ? e + 1 : e);
}

void TTextViewer::draw() {
  if (topLine != delta.y) alignWithOffset();
  const uchar color = getColor(1);
  const int width = std::max<int>(size.x, 1);
  TDrawBuffer b;
  uint16_t pos = topOffset;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', color, size.x);
    if (text && pos < textLength) {
      uint16_t end, next;
      wrapLine(pos, width, &end, &next);
      b.moveBuf(0, text + pos, color, end - pos);
      pos = next;
    }
    writeLine(0, y, size.x, 1, b);
  }
}

// The viewer sets no scroll limit, so the offset normally stays at 0; these
// steps keep topLine and topOffset with it should a scroll bar move it.
void TTextViewer::alignWithOffset() {
  if (!text) return;
  while (topLine < delta.y && topOffset < textLength) stepForward();
  while (topLine > delta.y && topOffset > 0) stepBack();
}

void TTextViewer::stepForward() {
  const int w = std::max<int>(size.x, 1);
  const int previous = topOffset;
  int start = std::min<int>(previous + w, textLength);
  if (start < textLength) {
    for (int p = start; p > start - w && p > previous; --p) {
      if (at(p) == ' ') {
        start = p;
        break;
      }
    }
  }
  const int backslash = firstBackslash(previous, start);
  if (backslash >= 0) start = backslash + 1;
  topOffset = static_cast<uint16_t>(start);
  ++topLine;
}

void TTextViewer::stepBack() {
  const int w = std::max<int>(size.x, 1);
  const int previous = topOffset;
  int start = std::max(previous - w, 0);
  if (start > 0) {
    for (int p = start; p < start + w && p < previous; ++p) {
      if (at(p) == ' ') {
        start = p;
        break;
      }
    }
  }
  const int backslash = firstBackslash(start, previous);
  if (backslash >= 0) start = backslash;
  topOffset = static_cast<uint16_t>(start);
  --topLine;
}
