/*
 * Breaks a string into lines that fit a view's width and draws one line per row. Drawing, counting
 * rows and finding the first visible character share one layout function, so they agree on where
 * lines break. The view's own calls take the string from the virtual getText(), so a derived class
 * changes what is shown by overriding that. Lines are offsets into the string, not copies, so the
 * string has to outlive them.
 */
#include "tv/static_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "tv/cursor_visit.h"

namespace {

struct Line {
  size_t begin;
  size_t end;
  bool centred;
};

// Splits the text into the lines it shows at `width` columns.
std::vector<Line> layout(const std::string& s, int width, int maxLines) {
  std::vector<Line> lines;
  if (width <= 0) return lines;
  const size_t w = static_cast<size_t>(width);
  size_t p = 0;
  bool centred = false;
  while (p < s.size() && static_cast<int>(lines.size()) < maxLines) {
    // The marker is dropped from the output; the flag then holds for the wrapped lines that
    // follow, until a '\n' clears it.
    if (s[p] == '\x03') {
      centred = true;
      ++p;
    }
    const size_t begin = p;
    size_t end = begin;
    // Take whole words while they fit.
    size_t q = begin;
    // Each pass adds the blanks and the word after them. "ab cd ef" at width 5 stops with end at
    // 5, giving "ab cd", then "ef".
    while (q < s.size() && s[q] != '\n') {
      size_t wordEnd = q;
      while (wordEnd < s.size() && s[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < s.size() && s[wordEnd] != ' ' && s[wordEnd] != '\n') ++wordEnd;
      if (wordEnd - begin > w) break;
      q = end = wordEnd;
    }
    // The cut also guarantees progress: with end left at begin, the outer loop would add empty
    // lines up to maxLines.
    if (end == begin && q < s.size() && s[q] != '\n') end = std::min(s.size(), begin + w);  // a word too long: cut
    lines.push_back({begin, end, centred});
    p = end;
    while (p < s.size() && s[p] == ' ') ++p;
    // Just one '\n' is consumed per line, so "a\n\nb" gives three lines, the middle one empty.
    if (p < s.size() && s[p] == '\n') {
      centred = false;
      ++p;
    }
  }
  return lines;
}

}  // namespace

TStaticText::TStaticText(const TRect& bounds, const char* aText) : TView(bounds), text(aText ? aText : "") {
  growMode |= gfGrowHiX;
}

TPalette& TStaticText::getPalette() const {
  static TPalette palette("\x06", 1);
  return palette;
}

std::string TStaticText::getText() { return text; }

int TStaticText::wrappedLines(const std::string& text, int width) {
  return static_cast<int>(layout(text, width, 1 << 14).size());
}

void TStaticText::draw() {
  const uchar color = getColor(1)[0];
  const std::string s = getText();
  const std::vector<Line> lines = layout(s, size.x, size.y);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', color, size.x);
    if (y < static_cast<int>(lines.size())) {
      const Line& l = lines[static_cast<size_t>(y)];
      const int len = static_cast<int>(l.end - l.begin);
      // An odd spare column goes to the right: 5 characters in 10 columns start at 2.
      const int x = l.centred ? (size.x - len) / 2 : 0;
      b.moveBuf(x, s.data() + l.begin, color, len, textPage());
    }
    writeLine(0, y, size.x, 1, b);
  }
}

TPoint TStaticText::firstCharacter() {
  const std::string s = getText();
  const std::vector<Line> lines = layout(s, size.x, size.y);
  for (int y = 0; y < static_cast<int>(lines.size()); ++y) {
    const Line& l = lines[static_cast<size_t>(y)];
    const int len = static_cast<int>(l.end - l.begin);
    if (len > 0) return TPoint{l.centred ? (size.x - len) / 2 : 0, y};
  }
  return TPoint{0, 0};
}

void TStaticText::readFirst() { TCursorVisit::begin(this, firstCharacter()); }

TParamText::TParamText(const TRect& bounds) : TStaticText(bounds, nullptr) {}

std::string TParamText::getText() { return text; }

void TParamText::setText(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up an argument list, hence the copy; `args` is kept for the real formatting.
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s.data(), s.size() + 1, fmt, args);
  va_end(args);
  // Assigned only after formatting, so an argument may point into the current text.
  text = s;
  drawView();
}
