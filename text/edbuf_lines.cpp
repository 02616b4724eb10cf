// Positions, lines, words and columns.
#include <algorithm>
#include <cstring>

#include "text/edbuf.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// Only ASCII letters, digits and the underscore count, so accented letters separate words.
bool isWordChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// For a tab, column 3 becomes 7 and then 8, while 8 becomes 15 and then 16. The result stops at
// 65535 instead of wrapping to 0.
uint16_t advanceColumn(uint32_t column, char c) {
  if (c == '\t') column |= 7;
  return static_cast<uint16_t>(std::min<uint32_t>(column + 1, 0xFFFF));
}

}  // namespace

// Searches backwards through the text behind the gap, then the text before it. A break at p itself
// is not counted, and -1 means there is none.
int32_t TEditBuffer::lastLineBreakBefore(uint16_t p) const {
  if (p > curPtr) {
    const char* after = buffer + curPtr + gapLen;
    const void* hit = memrchr(after, CR, p - curPtr);
    if (hit != nullptr) return int32_t(curPtr + (static_cast<const char*>(hit) - after));
    p = curPtr;
  }
  const void* hit = p > 0 ? memrchr(buffer, CR, p) : nullptr;
  return hit != nullptr ? int32_t(static_cast<const char*>(hit) - buffer) : -1;
}

uint16_t TEditBuffer::lineStart(uint16_t p) const {
  int32_t q = lastLineBreakBefore(std::min(p, bufLen));
  if (q < 0) return 0;
  uint16_t start = static_cast<uint16_t>(q + 1);
  // Line breaks may be CR or CR LF, so a following LF belongs to the break.
  if (start < bufLen && bufChar(start) == LF) ++start;
  return start;
}

uint16_t TEditBuffer::lineEnd(uint16_t p) const {
  if (p >= bufLen) return bufLen;
  if (p < curPtr) {
    const void* hit = std::memchr(buffer + p, CR, curPtr - p);
    if (hit != nullptr) return static_cast<uint16_t>(static_cast<const char*>(hit) - buffer);
    p = curPtr;
  }
  // Shifted by gapLen, so positions behind the gap can be used as indexes directly.
  const char* after = buffer + gapLen;
  const void* hit = std::memchr(after + p, CR, bufLen - p);
  return hit != nullptr ? static_cast<uint16_t>(static_cast<const char*>(hit) - after) : bufLen;
}

uint16_t TEditBuffer::nextChar(uint16_t p) const {
  if (p >= bufLen) return bufLen;
  // CR LF is stepped over as one character, so the cursor does not land between the two.
  if (p + 1 < bufLen && bufChar(p) == CR && bufChar(p + 1) == LF) return static_cast<uint16_t>(p + 2);
  return static_cast<uint16_t>(p + 1);
}

uint16_t TEditBuffer::prevChar(uint16_t p) const {
  p = std::min(p, bufLen);
  // Also keeps p - 2 below from wrapping.
  if (p <= 1) return 0;
  if (bufChar(p - 2) == CR && bufChar(p - 1) == LF) return static_cast<uint16_t>(p - 2);
  return static_cast<uint16_t>(p - 1);
}

// Only CR counts, so CR LF is one break and a lone LF is none.
uint16_t TEditBuffer::countLines(const char* block, uint16_t n) {
  return static_cast<uint16_t>(std::count(block, block + n, CR));
}

// Leaves the current word, then skips everything up to the next one, line breaks included. Without
// a further word it gives bufLen.
uint16_t TEditBuffer::nextWord(uint16_t p) const {
  while (p < bufLen && isWordChar(bufChar(p))) ++p;
  while (p < bufLen && !isWordChar(bufChar(p))) ++p;
  return p;
}

uint16_t TEditBuffer::prevWord(uint16_t p) const {
  p = std::min(p, bufLen);
  while (p > 0 && !isWordChar(bufChar(p - 1))) --p;
  while (p > 0 && isWordChar(bufChar(p - 1))) --p;
  return p;
}

// The column counts from 0 at from, so from must be a line start for tabs to expand correctly.
uint16_t TEditBuffer::charPos(uint16_t from, uint16_t to) const {
  uint16_t column = 0;
  for (uint16_t p = from; p < to && p < bufLen; ++p) column = advanceColumn(column, bufChar(p));
  return column;
}

// The reverse of charPos; a line shorter than column gives its end.
uint16_t TEditBuffer::charPtr(uint16_t from, uint16_t column) const {
  uint16_t p = std::min(from, bufLen);
  uint16_t at = 0;
  while (at < column && p < bufLen && bufChar(p) != CR) {
    at = advanceColumn(at, bufChar(p));
    ++p;
  }
  // With a tab at column 0 and target 5, at jumps to 8, so p goes back to the tab.
  if (at > column) --p;  // the target column lies inside a tab
  return p;
}

// Stops at the first or last line if n asks for more. The column is kept only when the line
// changes; otherwise the result is the line start.
uint16_t TEditBuffer::lineMove(uint16_t p, int32_t n) const {
  uint16_t start = lineStart(p);
  uint16_t column = charPos(start, p);
  uint16_t q = start;
  for (; n > 0 && q < bufLen; --n) q = nextLine(q);
  for (; n < 0 && q > 0; ++n) q = prevLine(q);
  return q != start ? charPtr(q, column) : q;
}

// Counts from the cached line, which is shorter than counting from the start of the text.
uint16_t TEditBuffer::ptrAt(uint16_t column, uint16_t line) const {
  return charPtr(lineMove(drawPtr, int32_t(line) - int32_t(drawLine)), column);
}
