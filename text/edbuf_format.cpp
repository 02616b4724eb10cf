// Display lines: formatting into the shared line buffer and into cells.
#include <algorithm>
#include <cstring>

#include "text/edbuf.h"

char lineBuffer[lineBufferSize];

namespace {

constexpr char CR = '\r';
constexpr uint16_t tabStop = 8;

}  // namespace

uint16_t TEditBuffer::formatLine(char* dest, uint16_t p, uint16_t width, uint16_t& produced) const {
  uint16_t column = 0;
  while (p < bufLen && column < width) {
    char c = bufChar(p);
    if (c == CR) break;
    if (c == '\t') {
      // A tab fills up to the next multiple of 8: from column 5 to 8, from column 8 to 16. At
      // width 6 a tab at column 5 gives one blank, and p stays on the tab.
      uint16_t next = static_cast<uint16_t>((column / tabStop + 1) * tabStop);
      uint16_t fill = std::min(next, width);
      std::memset(dest + column, ' ', fill - column);
      column = fill;
      if (next > width) break;  // the tab did not fit whole
    } else {
      dest[column++] = c;
    }
    ++p;
  }
  produced = column;
  return p;
}

namespace {

// The part of lineBuffer the caller leaves to the buffer.
uint16_t roomInLineBuffer(const LineRequest& r) {
  // A `put` at or past the end leaves no room, and formatLine then writes nothing.
  uint16_t end = std::min(r.end, lineBufferSize);
  return r.put < end ? static_cast<uint16_t>(end - r.put) : 0;
}

}  // namespace

void TEditBuffer::formatFirstLine(LineRequest& r) {
  uint16_t start = drawPtr;
  if (r.line != drawLine) {
    start = lineMove(drawPtr, int32_t(r.line) - int32_t(drawLine));
    // Lines past the end all start at bufLen; caching one of them would
    // pair a line number with the wrong position.
    if (r.line < limit.y) {
      drawPtr = start;
      drawLine = r.line;
    }
  }
  formatLineAt(r, start);
}

// Continues from fmtPtr, the start of the line formatted last, so formatFirstLine must run first.
void TEditBuffer::formatNextLine(LineRequest& r) { formatLineAt(r, nextLine(fmtPtr)); }

void TEditBuffer::formatLineAt(LineRequest& r, uint16_t start) {
  r.start = fmtPtr = start;
  uint16_t origin = std::min(r.put, lineBufferSize);
  uint16_t produced = 0;
  r.stop = buffer != nullptr ? formatLine(lineBuffer + origin, start, roomInLineBuffer(r), produced) : start;
  r.put = static_cast<uint16_t>(origin + produced);
  // The selection is cut to this line. Start 20, stop 30, selection 25..50 and a 4-byte prefix
  // give selFrom 9 and selTo 14 on a line without tabs. A selection holding just the carriage
  // return at stop is cut to nothing and gives -1.
  uint16_t from = std::clamp(selStart, start, r.stop);
  uint16_t to = std::clamp(selEnd, start, r.stop);
  if (from < to) {
    r.selFrom = origin + charPos(start, from);
    r.selTo = origin + charPos(start, to);
  } else {
    r.selFrom = r.selTo = -1;
  }
}

void TEditBuffer::putLine(uint16_t* cells, const LineRequest& r, uint16_t colours, uint16_t from, uint16_t width) {
  // Colours 0x7107 give 0x0700 for plain cells and 0x7100 for selected ones.
  uint16_t normal = static_cast<uint16_t>((colours & 0xFF) << 8);
  uint16_t selected = static_cast<uint16_t>(colours & 0xFF00);
  uint16_t textEnd = std::min(r.put, lineBufferSize);
  for (uint16_t i = 0; i < width; ++i) {
    uint32_t offset = uint32_t(from) + i;
    if (offset < textEnd) {
      bool inSelection = int32_t(offset) >= r.selFrom && int32_t(offset) < r.selTo;
      // Without the unsigned cast a byte above 127 could be sign-extended into the attribute.
      cells[i] =
          static_cast<uint16_t>((inSelection ? selected : normal) | static_cast<unsigned char>(lineBuffer[offset]));
    } else {
      cells[i] = static_cast<uint16_t>(normal | ' ');
    }
  }
}
