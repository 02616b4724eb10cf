// Construction, the block and its size, loading, and the stream record.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "text/edbuf.h"

namespace {

constexpr uint16_t streamGrowMask = 4095;
constexpr uint16_t scrollWidth = 256;
constexpr std::size_t loadPiece = 32767;

// Gives the smallest power of two above rounding, minus one, for use as a bit mask: 100 gives 127,
// 128 gives 255 and 0 gives 0. The step is 32 bits wide because a rounding of 32768 or more needs
// 65536.
uint16_t growMaskFor(uint16_t rounding) {
  uint32_t step = 1;
  while (step <= rounding) step <<= 1;
  return static_cast<uint16_t>(step - 1);
}

}  // namespace

TEditBuffer::TEditBuffer(uint16_t size, uint16_t rounding, uint16_t bookmarkSlots)
    : growMask(growMaskFor(rounding)), bufSize(std::min(size, maxBufferSize)), valid(1) {
  limit.x = scrollWidth;
  limit.y = 1;
  initBuffer();
  if (buffer == nullptr) {
    bufSize = 0;
    valid = 0;
    return;
  }
  setBufLen(0);
  bookmarks = new (std::nothrow) TBookmarkList(bookmarkSlots, static_cast<int16_t>(bookmarkSlots));
  // A list that did not get its slots leaves the buffer as short of memory.
  if (bookmarks != nullptr && bookmarks->limit < bookmarkSlots) {
    delete bookmarks;
    bookmarks = nullptr;
  }
  if (bookmarks == nullptr) {
    doneBuffer();
    bufSize = 0;
    valid = 0;
  }
}

// Allocates nothing: valid stays 0 until readShape() obtains a block, and bookmarks stays null.
TEditBuffer::TEditBuffer(TextStreamInit) : growMask(streamGrowMask) {
  limit.x = scrollWidth;
  limit.y = 1;
}

TEditBuffer::~TEditBuffer() {
  doneBuffer();
  delete bookmarks;
}

void TEditBuffer::doneBuffer() {
  delete[] buffer;
  buffer = nullptr;
}

void TEditBuffer::initBuffer() { buffer = new (std::nothrow) char[bufSize]; }

bool TEditBuffer::setBufSize(uint32_t n) {
  if (n > maxBufferSize) return false;
  uint32_t mask = growMask;
  // Rounds n up to a multiple of the step, then adds the mask as spare room. With growMask 4095, n
  // = 5000 gives 8192 + 4095 = 12287.
  uint32_t m = std::min<uint32_t>(((n + mask) & ~mask) + mask, maxBufferSize);
  if (m == bufSize) return true;
  // The tail is the text behind the cursor plus the delCount bytes kept just before it at the end
  // of the gap. It must stay flush with the block's end, so it is copied separately; the check
  // below keeps it from overlapping the text before the cursor.
  uint32_t tail = uint32_t(bufLen) - curPtr + delCount;
  if (m < uint32_t(bufLen) + delCount) return false;
  char* block = new (std::nothrow) char[m];
  if (block == nullptr) return false;
  if (buffer != nullptr) {
    std::memcpy(block, buffer, std::min<uint32_t>(bufSize, m));
    std::memcpy(block + m - tail, buffer + bufSize - tail, tail);
  }
  delete[] buffer;
  buffer = block;
  bufSize = static_cast<uint16_t>(m);
  gapLen = static_cast<uint16_t>(m - bufLen);
  return true;
}

// Expects the text to be in place at the end of the block already. Setting the cursor to 0 puts
// the whole gap in front of it, and any undo information is dropped.
void TEditBuffer::setBufLen(uint16_t n) {
  n = std::min(n, bufSize);
  bufLen = n;
  gapLen = static_cast<uint16_t>(bufSize - n);
  selStart = selEnd = curPtr = 0;
  curPos = TextPoint{};
  limit.x = scrollWidth;
  uint16_t lines = static_cast<uint16_t>((buffer != nullptr ? countLines(buffer + gapLen, n) : 0) + 1);
  if (lines != limit.y) updateFlags |= ufLineCount;
  limit.y = lines;
  drawLine = drawPtr = fmtPtr = 0;
  delCount = insCount = 0;
  modified = 0;
  updateFlags |= ufView;
}

bool TEditBuffer::loadCount(std::istream& in, uint32_t length) {
  setBufLen(0);
  if (length > maxBufferSize || !setBufSize(length)) return false;
  char* text = buffer + bufSize - length;
  std::size_t done = 0;
  while (done < length) {
    std::size_t piece = std::min<std::size_t>(length - done, loadPiece);
    in.read(text + done, static_cast<std::streamsize>(piece));
    if (static_cast<std::size_t>(in.gcount()) != piece) {
      setBufLen(0);
      return false;
    }
    done += piece;
  }
  setBufLen(static_cast<uint16_t>(length));
  return true;
}

bool TEditBuffer::loadFrom(std::istream& in) {
  // The length of a stream is not always known in advance: read it into
  // memory first, refusing anything longer than a buffer may hold.
  std::vector<char> text;
  char piece[4096];
  // The last piece is usually short and makes read() fail, so the loop tests gcount() to keep
  // those bytes.
  while (in.read(piece, sizeof piece), in.gcount() > 0) {
    text.insert(text.end(), piece, piece + in.gcount());
    if (text.size() > maxBufferSize) {
      setBufLen(0);
      return false;
    }
  }
  // Emptying first brings bufLen and delCount to 0, so setBufSize() has nothing to preserve and
  // may shrink the block.
  setBufLen(0);
  if (!setBufSize(text.size())) return false;
  std::copy(text.begin(), text.end(), buffer + bufSize - text.size());
  setBufLen(static_cast<uint16_t>(text.size()));
  return true;
}

void TEditBuffer::readShape(uint16_t size, uint16_t undo) {
  // A stored size is only a request for a block, never trusted beyond that.
  doneBuffer();
  // bufSize must be set before initBuffer(), which allocates that many bytes. If that fails it
  // returns to 0, and setBufLen() then works on an empty buffer.
  bufSize = std::min(size, maxBufferSize);
  canUndo = undo;
  modified = selecting = overwrite = autoIndent = 0;
  initBuffer();
  if (buffer != nullptr) {
    valid = 1;
  } else {
    bufSize = 0;
    valid = 0;
  }
  setBufLen(0);
}

void* TEditBuffer::read(ipstream& is) {
  uint16_t size = is.readWord();
  uint16_t undo = is.readWord();
  readShape(size, undo);
  return this;
}

// Only the capacity and the undo setting are stored, not the text, so a buffer read back starts
// empty. TCWEditBuffer appends its width after these two words, and its read() relies on that
// order.
void TEditBuffer::write(opstream& os) const {
  os.writeWord(bufSize);
  os.writeWord(canUndo);
}
