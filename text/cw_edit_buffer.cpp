// The word-wrapping buffer: translation of inserted text and rewrapping of
// the lines around an edit.
#include <algorithm>
#include <string>

#include "text/edbuf.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// Blank, tab, line feed, vertical tab, form feed, carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

TCWEditBuffer::TCWEditBuffer(uint16_t size, uint16_t aWrapWidth, uint16_t rounding, uint16_t bookmarkSlots)
    : TEditBuffer(size, rounding, bookmarkSlots), wrapWidth(aWrapWidth) {}

TCWEditBuffer::TCWEditBuffer(TextStreamInit init) : TEditBuffer(init) {}

TStreamable* TCWEditBuffer::build() { return new TCWEditBuffer(TextStreamInit{}); }

void* TCWEditBuffer::read(ipstream& is) {
  uint16_t size = is.readWord();
  uint16_t undo = is.readWord();
  uint16_t width = is.readWord();
  readShape(size, undo);
  wrapWidth = width;
  return this;
}

void TCWEditBuffer::write(opstream& os) const {
  TEditBuffer::write(os);
  os.writeWord(wrapWidth);
}

bool TCWEditBuffer::loadFrom(std::istream& in) {
  bool loaded = TEditBuffer::loadFrom(in);
  reformat();
  return loaded;
}

bool TCWEditBuffer::insertBuffer(const char* source, uint16_t offset, uint16_t length, bool allowUndo,
                                 bool selectText) {
  if (buffer == nullptr || (source == nullptr && length > 0)) return false;
  selecting = 0;
  if (selStart == selEnd && length == 0) return true;
  if (!reserveForReplacement(length, allowUndo)) return false;
  const char* text = source != nullptr ? source + offset : nullptr;

  // Each backslash needs one more byte for its second carriage return; the
  // ones that cannot get it become blanks.
  uint32_t breaks = length > 0 ? uint32_t(std::count(text, text + length, '\\')) : 0;
  if (breaks > 0 && !reserveForReplacement(length + breaks, allowUndo)) {
    breaks = std::min<uint32_t>(breaks, maxBufferSize - sizeForReplacement(length, allowUndo));
    if (breaks > 0 && !reserveForReplacement(length + breaks, allowUndo)) breaks = 0;
  }
  std::string translated;
  translated.reserve(length + breaks);
  for (uint16_t i = 0; i < length; ++i) {
    char c = text[i];
    if (c == CR || c == LF) {
      translated += ' ';
    } else if (c == '\\') {
      if (breaks > 0) {
        translated += "\r\r";
        --breaks;
      } else {
        translated += ' ';
      }
    } else {
      translated += c;
    }
  }

  uint16_t insertStart = selStart;
  uint16_t n = static_cast<uint16_t>(translated.size());
  replaceSelection(translated.data(), n, allowUndo, selectText);
  rewrapAfterEdit(insertStart, translated.find(CR) != std::string::npos);
  return true;
}

void TCWEditBuffer::rewrapAfterEdit(uint16_t insertStart, bool multiLine) {
  bool breakMovedBehind = pullBack(insertStart, curPtr);
  if (multiLine) {
    // Inserted paragraphs before the cursor's line are wrapped one by one.
    for (uint16_t a = lineStart(insertStart); a < lineStart(curPtr); a = nextLine(a))
      if (lineEnd(a) - a > wrapWidth) breakLongLines(a);
  }
  syncCursorLine();
  if (lineEnd(drawPtr) - drawPtr > wrapWidth) breakLongLines(drawPtr);
  else flowUp(breakMovedBehind ? nextLine(drawPtr) : drawPtr);
  syncCursorLine();
}

bool TCWEditBuffer::pullBack(uint16_t insertStart, uint16_t insertEnd) {
  uint16_t b = lineStart(insertStart);
  if (b == 0 || bufChar(b - 1) != CR) return false;
  uint16_t prevStart = lineStart(b - 1);
  if (prevStart == b - 1) return false;  // an empty line: a paragraph break
  int32_t room = int32_t(wrapWidth) - charPos(prevStart, b - 1) - 1;
  uint16_t e = lineEnd(b);
  // An empty line made by a paragraph break just typed is not a line whose
  // start could move up.
  if (e == b && e < insertEnd) return false;
  if (int32_t(e - b) <= room) {
    replaceCharAt(b - 1, ' ');
    return false;
  }
  for (int32_t k = int32_t(b) + room; k > b; --k) {
    if (bufChar(static_cast<uint16_t>(k)) == ' ') {
      replaceCharAt(b - 1, ' ');
      replaceCharAt(static_cast<uint16_t>(k), CR);
      return k >= insertEnd;
    }
  }
  return false;
}

void TCWEditBuffer::breakLongLines(uint16_t a) {
  uint16_t e = lineEnd(a);
  while (e - a > wrapWidth) {
    uint16_t i = static_cast<uint16_t>(a + wrapWidth);
    while (i > a && !isSpace(bufChar(i))) --i;
    if (i == a) {
      // A word longer than the line stays whole; the break goes behind it.
      i = static_cast<uint16_t>(a + wrapWidth + 1);
      while (i < e && !isSpace(bufChar(i))) ++i;
      if (i >= e) break;
    }
    replaceCharAt(i, CR);
    // The rest flows into the next line, unless that line ends a paragraph
    // or the text.
    bool hardEnd = e >= bufLen || bufChar(e + 1) == CR || bufChar(e + 1) == LF;
    if (!hardEnd) {
      replaceCharAt(e, ' ');
      e = lineEnd(static_cast<uint16_t>(e + 1));
    }
    a = static_cast<uint16_t>(i + 1);
  }
  updateFlags |= ufView;
}

void TCWEditBuffer::flowUp(uint16_t a) {
  uint16_t e = lineEnd(a);
  if (e >= bufLen) return;
  // The empty line of a paragraph break takes nothing from the next line.
  if (a == e && a > 0 && bufChar(a - 1) == CR) return;
  uint16_t f = lineEnd(nextChar(e));
  while (e + 1 < f && e < bufLen) {
    int32_t room = int32_t(wrapWidth) + a - e;
    if (int32_t(f - e) <= room) {
      replaceCharAt(e, ' ');
    } else {
      int32_t r = room;
      while (r > 0 && !isSpace(bufChar(static_cast<uint16_t>(e + r)))) --r;
      if (r <= 0) break;
      replaceCharAt(e, ' ');
      replaceCharAt(static_cast<uint16_t>(e + r), CR);
      a = static_cast<uint16_t>(e + r + 1);
      // The blank that moved up may have been all that kept a long first
      // word from breaking its line.
      if (f - a > wrapWidth) {
        breakLongLines(a);
        return;
      }
    }
    e = f;
    f = lineEnd(static_cast<uint16_t>(e + 1));
  }
}
