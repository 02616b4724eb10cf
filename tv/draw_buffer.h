// A line of cells a view composes before writing it with writeLine/writeBuf.
// Texts given as bytes are code page 437, the framework's own texts and
// glyphs, unless a code page is named: a book's texts are in the book's.
#pragma once

#include <string_view>

#include "codec/code_page.h"
#include "tv/platform/driver.h"
#include "tv/types.h"

using TScreenCell = tvplatform::ScreenCell;

// A normal attribute in the low byte and a highlight attribute in the high
// byte, as getColor(0x0201) returns them for ~-marked texts.
class TAttrPair {
 public:
  TAttrPair(ushort pair = 0) : pair_(pair) {}
  TAttrPair(uchar normal, uchar highlight) : pair_(static_cast<ushort>(highlight << 8 | normal)) {}
  operator ushort() const { return pair_; }
  uchar operator[](int i) const { return static_cast<uchar>(i == 0 ? pair_ & 0xFF : pair_ >> 8); }

 private:
  ushort pair_;
};

class TDrawBuffer {
 public:
  TDrawBuffer();

  // A zero attribute or a zero character leaves that part of each cell as it is.
  void moveChar(int indent, char c, uchar attr, int count);
  // Returns the number of cells written.
  int moveStr(int indent, const char* str, uchar attr);
  // Writes at most maxWidth cells of str, starting at its character `begin`.
  int moveStr(int indent, const char* str, uchar attr, int maxWidth, int begin = 0);
  // '~' toggles between the normal and the highlight attribute of the pair.
  int moveCStr(int indent, const char* str, TAttrPair attrs);
  // `count` characters of source; a zero attribute keeps each cell's attribute.
  void moveBuf(int indent, const void* source, uchar attr, int count);
  // The same for text in `page`: each byte shows as that page's character.
  int moveStr(int indent, const char* str, uchar attr, const codec::CodePage& page, int maxWidth = maxViewWidth,
              int begin = 0);
  void moveBuf(int indent, const void* source, uchar attr, int count, const codec::CodePage& page);
  // UTF-8 text (a file name), one cell per character, with characters that
  // do not take one column shown by their nearest form; `begin` counts
  // characters too.
  int moveUtf8(int indent, std::string_view utf8, uchar attr, int maxWidth = maxViewWidth, int begin = 0);
  // One cell's character, as a Unicode scalar of one column.
  void putGlyph(int indent, char32_t glyph);
  void moveBuf(int indent, const TScreenCell* source, int count);
  void putChar(int indent, char c);
  void putAttribute(int indent, uchar attr);

  const TScreenCell* cells() const { return data_; }
  TScreenCell& operator[](int i) { return data_[i]; }
  const TScreenCell& operator[](int i) const { return data_[i]; }

 private:
  static bool inside(int i) { return i >= 0 && i < maxViewWidth; }
  TScreenCell data_[maxViewWidth];
};
