// Cursor, selection and the replacement of the selection by new text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/edbuf.h"

namespace {

constexpr char CR = '\r';

[[noreturn]] void failedAssertion(const char* expression, int line) {
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, "EDBUF", line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

// Slides the gap to p by carrying only the bytes between the cursor and p across it. With curPtr
// 10, gapLen 100 and p 4, bytes 4..9 go to 104..109. The undo reserve at the end of the gap does
// not survive this, so the caller must zero delCount and insCount; curPos.x and the draw line are
// left to syncCursorLine.
void TEditBuffer::moveGapTo(uint16_t p) {
  if (p < curPtr) {
    uint16_t n = static_cast<uint16_t>(curPtr - p);
    curPos.y = static_cast<uint16_t>(curPos.y - countLines(buffer + p, n));
    std::memmove(buffer + p + gapLen, buffer + p, n);
  } else if (p > curPtr) {
    uint16_t n = static_cast<uint16_t>(p - curPtr);
    char* after = buffer + curPtr + gapLen;
    curPos.y = static_cast<uint16_t>(curPos.y + countLines(after, n));
    std::memmove(buffer + curPtr, after, n);
  }
  curPtr = p;
}

void TEditBuffer::syncCursorLine() {
  drawLine = curPos.y;
  drawPtr = lineStart(curPtr);
  curPos.x = charPos(drawPtr, curPtr);
}

void TEditBuffer::setSelect(uint16_t newStart, uint16_t newEnd, bool curStart) {
  if (newStart > bufLen) failedAssertion("newStart <= bufLen", 1253);
  if (newEnd > bufLen) failedAssertion("newEnd <= bufLen", 1254);
  uint16_t p = curStart ? newStart : newEnd;
  if (newStart > newEnd) std::swap(newStart, newEnd);
  updateFlags |= ufUpdate;
  bool changed = newStart != selStart || newEnd != selEnd;
  // An empty selection that becomes another empty one shows no highlight before or after, so no
  // full redraw is asked for.
  if (changed && (newStart != newEnd || selStart != selEnd)) updateFlags |= ufView;
  if (p != curPtr) {
    moveGapTo(p);
    syncCursorLine();
    delCount = insCount = 0;
    setBufSize(bufLen);  // may shrink the block; drops the undo reserve
  }
  selStart = newStart;
  selEnd = newEnd;
}

void TEditBuffer::setCurPtr(uint16_t p, uint16_t mode) {
  uint16_t anchor = p;
  // The cursor sits at one end of the selection, so the anchor is the other end. Without smExtend
  // the anchor equals p, which gives an empty selection, or one whole line with smDouble.
  if (mode & smExtend) anchor = curPtr == selStart ? selEnd : selStart;
  if (p < anchor) {
    if (mode & smDouble) {
      p = prevLine(nextLine(p));
      // An anchor already at a line start stays there: prevLine steps back a line and nextLine
      // returns, so no extra line is selected.
      anchor = nextLine(prevLine(anchor));
    }
    setSelect(p, anchor, true);
  } else {
    if (mode & smDouble) {
      p = nextLine(p);
      anchor = prevLine(nextLine(anchor));
    }
    setSelect(anchor, p, false);
  }
}

// Counts the selected bytes that undo must keep. Behind the gap that is all of them; before the
// gap the newest insCount bytes were themselves inserted and are dropped, so 10 selected with
// insCount 4 keep 6.
uint16_t TEditBuffer::undoSelectionBytes(bool allowUndo) const {
  if (!allowUndo) return 0;
  uint16_t selLen = static_cast<uint16_t>(selEnd - selStart);
  if (curPtr == selStart) return selLen;
  return selLen > insCount ? static_cast<uint16_t>(selLen - insCount) : 0;
}

uint32_t TEditBuffer::sizeForReplacement(uint32_t length, bool allowUndo) const {
  return uint32_t(bufLen) + delCount - (selEnd - selStart) + undoSelectionBytes(allowUndo) + length;
}

bool TEditBuffer::reserveForReplacement(uint32_t length, bool allowUndo) {
  uint32_t needed = sizeForReplacement(length, allowUndo);
  if (needed <= uint32_t(bufLen) + delCount || needed <= bufSize) return true;
  return needed <= maxBufferSize && setBufSize(needed);
}

void TEditBuffer::replaceSelection(const char* text, uint16_t length, bool allowUndo, bool selectText) {
  uint16_t selLen = static_cast<uint16_t>(selEnd - selStart);
  uint16_t delLen = undoSelectionBytes(allowUndo);
  // The cursor is at one end of the selection, so the gap does not split it and its bytes can be
  // counted as one run.
  uint16_t selLines = countLines(buffer + bufPtr(selStart), selLen);
  if (curPtr == selEnd) {
    // The selection lies before the gap: keep its oldest part for undo just
    // before the reserve already kept, then let the gap swallow it.
    if (delLen > 0) {
      // With curPtr 20, gapLen 50, delCount 3 and delLen 6, the reserve is at 67..69 and the copy
      // goes to 61..66. In a tight gap source and target overlap, hence memmove.
      std::memmove(buffer + curPtr + gapLen - delCount - delLen, buffer + selStart, delLen);
    }
    // The selLen - delLen bytes not kept were inserted ones, so they leave the count: deleting 3
    // of 8 inserted bytes leaves 5.
    if (allowUndo) insCount = insCount > selLen - delLen ? insCount - (selLen - delLen) : 0;
    curPtr = selStart;
    curPos.y = static_cast<uint16_t>(curPos.y - selLines);
  }
  // A selection behind the gap simply joins it; its bytes become the newest
  // part of the undo reserve.
  bufLen = static_cast<uint16_t>(bufLen - selLen);
  gapLen = static_cast<uint16_t>(gapLen + selLen);

  if (length > 0) std::memcpy(buffer + curPtr, text, length);
  uint16_t lines = countLines(buffer + curPtr, length);
  if (bookmarks != nullptr) {
    // Bookmarks move by the net change in length: 5 bytes replaced by 8 shift them by 3.
    if (length > selLen) bookmarks->insertShift(curPtr, static_cast<uint16_t>(length - selLen));
    if (length < selLen) bookmarks->deleteShift(curPtr, static_cast<uint16_t>(selLen - length));
  }
  curPtr = static_cast<uint16_t>(curPtr + length);
  bufLen = static_cast<uint16_t>(bufLen + length);
  gapLen = static_cast<uint16_t>(gapLen - length);
  curPos.y = static_cast<uint16_t>(curPos.y + lines);
  syncCursorLine();
  selEnd = curPtr;
  if (!selectText) selStart = curPtr;
  if (allowUndo) {
    delCount = static_cast<uint16_t>(delCount + delLen);
    insCount = static_cast<uint16_t>(insCount + length);
  }
  if (lines != selLines) {
    limit.y = static_cast<uint16_t>(limit.y + lines - selLines);
    updateFlags |= ufLineCount;
  }
  modified = 1;
  // The text and the reserve already fit, so a refused resize keeps a usable block and the result
  // is ignored.
  setBufSize(uint32_t(bufLen) + delCount);
  updateFlags |= (selLines == 0 && lines == 0) ? ufLine : ufView;
}

bool TEditBuffer::insertBuffer(const char* source, uint16_t offset, uint16_t length, bool allowUndo, bool selectText) {
  if (buffer == nullptr || (source == nullptr && length > 0)) return false;
  selecting = 0;
  if (selStart == selEnd && length == 0) return true;
  if (!reserveForReplacement(length, allowUndo)) return false;
  replaceSelection(source != nullptr ? source + offset : nullptr, length, allowUndo, selectText);
  return true;
}

bool TEditBuffer::insertFrom(TEditBuffer& other) {
  if (other.buffer == nullptr) return false;
  uint16_t length = static_cast<uint16_t>(other.selEnd - other.selStart);
  if (&other == this) {
    // Growing the block would move the very bytes being inserted.
    std::vector<char> copy(length);
    copySelection(copy.data(), length);
    return insertBuffer(copy.data(), 0, length, canUndo != 0, true);
  }
  // An empty selection in the other buffer still deletes this buffer's selection.
  return insertBuffer(other.buffer, other.bufPtr(other.selStart), length, canUndo != 0, true);
}

void TEditBuffer::replaceCharAt(uint16_t p, char ch) {
  char& at = buffer[bufPtr(p)];
  if (at == ch) return;
  if (at == CR || ch == CR) {
    bool adds = ch == CR;
    limit.y = static_cast<uint16_t>(adds ? limit.y + 1 : limit.y - 1);
    if (p < curPtr) curPos.y = static_cast<uint16_t>(adds ? curPos.y + 1 : curPos.y - 1);
    updateFlags |= ufLineCount;
  }
  at = ch;
  updateFlags |= ufView;
}

void TEditBuffer::deleteRange(uint16_t from, uint16_t to, bool delSelect) {
  if (hasSelection() && delSelect) {
    deleteSelect();
    return;
  }
  // The part behind the cursor goes first, since deleting the front part would shift `to`. Both
  // selections keep the cursor at one end, so setSelect does not move the gap and the undo reserve
  // stays.
  setSelect(curPtr, to, true);
  deleteSelect();
  setSelect(from, curPtr, false);
  deleteSelect();
}

uint16_t TEditBuffer::copySelection(char* dest, uint16_t max) const {
  uint16_t n = std::min<uint16_t>(static_cast<uint16_t>(selEnd - selStart), max);
  for (uint16_t i = 0; i < n; ++i) dest[i] = bufChar(static_cast<uint16_t>(selStart + i));
  if (n < max) dest[n] = '\0';
  return n;
}

bool TEditBuffer::setBookmark(int16_t id) { return bookmarks != nullptr && bookmarks->add(id, curPtr) != 0; }

bool TEditBuffer::gotoBookmark(int16_t id) {
  uint16_t pos = bookmarks != nullptr ? bookmarks->positionOf(id) : 0;
  // Refusing positions at or past bufLen also keeps setSelect from stopping the program.
  if (pos >= bufLen) return false;
  setSelect(pos, pos, false);
  return true;
}
