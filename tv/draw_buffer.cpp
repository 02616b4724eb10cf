/*
 * Composes one row of cells for a view, turning code page bytes, UTF-8 or ready cells into glyphs
 * and attributes in data_. The moveStr and moveBuf variants that name no page pass code page 437
 * on to the ones that take a page. The move and put methods test each column with inside() and
 * skip those outside, so a text may start left of the row or run past its end.
 */
#include "tv/draw_buffer.h"

#include <algorithm>
#include <string>

#include "codec/cp437.h"
#include "tv/screen_characters.h"

namespace {

// The framework's own texts and glyphs are code page 437 bytes.
char32_t glyphOf(uchar byte) { return codec::cp437ToUnicode(byte); }

}  // namespace

TDrawBuffer::TDrawBuffer() {
  for (auto& cell : data_) cell = TScreenCell{' ', 0x07};
}

// A run partly off the row is cut, not shifted: indent -2 with count 5 fills cells 0 to 2.
void TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
  for (int i = indent; i < indent + count; ++i) {
    if (!inside(i)) continue;
    if (c != 0) data_[i].glyph = glyphOf(static_cast<uchar>(c));
    if (attr != 0) data_[i].attr = attr;
  }
}

int TDrawBuffer::moveStr(int indent, const char* str, uchar attr) {
  return moveStr(indent, str, attr, maxViewWidth, 0);
}

int TDrawBuffer::moveStr(int indent, const char* str, uchar attr, int maxWidth, int begin) {
  return moveStr(indent, str, attr, codec::cp437(), maxWidth, begin);
}

int TDrawBuffer::moveStr(int indent, const char* str, uchar attr, const codec::CodePage& page, int maxWidth,
                         int begin) {
  if (!str) return 0;
  // The skip stops at the terminator, so a begin past the end leaves an empty text and the result
  // is 0.
  int skipped = 0;
  while (skipped < begin && *str) ++str, ++skipped;
  int n = 0;
  for (; *str && n < maxWidth; ++str, ++n) {
    const int i = indent + n;
    // Clipped columns still count in n: "abc" at indent -1 fills cells 0 and 1 and returns 3.
    if (!inside(i)) continue;
    data_[i].glyph = page.toUnicode(static_cast<uchar>(*str));
    if (attr != 0) data_[i].attr = attr;
  }
  return n;
}

int TDrawBuffer::moveUtf8(int indent, std::string_view utf8, uchar attr, int maxWidth, int begin) {
  // Converted first, so that begin and maxWidth count shown characters and not UTF-8 bytes.
  const std::u32string shown = screenCharacters(utf8);
  int n = 0;
  for (std::size_t k = static_cast<std::size_t>(std::max(begin, 0)); k < shown.size() && n < maxWidth; ++k, ++n) {
    const int i = indent + n;
    if (!inside(i)) continue;
    data_[i].glyph = shown[k];
    if (attr != 0) data_[i].attr = attr;
  }
  return n;
}

int TDrawBuffer::moveCStr(int indent, const char* str, TAttrPair attrs) {
  if (!str) return 0;
  int n = 0;
  bool high = false;
  for (; *str; ++str) {
    // The marks take no column: "~F~iles" fills five cells, the first with the highlight
    // attribute.
    if (*str == '~') {
      high = !high;
      continue;
    }
    const int i = indent + n++;
    if (!inside(i)) continue;
    data_[i].glyph = glyphOf(static_cast<uchar>(*str));
    const uchar attr = attrs[high ? 1 : 0];
    if (attr != 0) data_[i].attr = attr;
  }
  return n;
}

void TDrawBuffer::moveBuf(int indent, const void* source, uchar attr, int count) {
  moveBuf(indent, source, attr, count, codec::cp437());
}

void TDrawBuffer::moveBuf(int indent, const void* source, uchar attr, int count, const codec::CodePage& page) {
  const auto* bytes = static_cast<const uchar*>(source);
  for (int n = 0; n < count; ++n) {
    const int i = indent + n;
    if (!inside(i)) continue;
    data_[i].glyph = page.toUnicode(bytes[n]);
    if (attr != 0) data_[i].attr = attr;
  }
}

void TDrawBuffer::moveBuf(int indent, const TScreenCell* source, int count) {
  // Whole cells are copied, so a zero attribute in source overwrites the old one here.
  for (int n = 0; n < count; ++n)
    if (inside(indent + n)) data_[indent + n] = source[n];
}

void TDrawBuffer::putChar(int indent, char c) {
  if (inside(indent)) data_[indent].glyph = glyphOf(static_cast<uchar>(c));
}

void TDrawBuffer::putGlyph(int indent, char32_t glyph) {
  if (inside(indent)) data_[indent].glyph = glyph;
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
  if (inside(indent)) data_[indent].attr = attr;
}
