// Finding text.
#include <cstring>
#include <string_view>

#include "text/edbuf.h"

namespace {

// Folds ASCII letters only; other bytes must match exactly.
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isWordChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

}  // namespace

// An empty pattern is never found here, whereas iScan reports it at 0.
int32_t TEditBuffer::scan(const char* block, uint16_t size, const char* pattern) {
  std::string_view text(block, size);
  std::string_view wanted(pattern);
  if (wanted.empty() || text.empty()) return -1;
  std::size_t at = text.find(wanted);
  return at == std::string_view::npos ? -1 : int32_t(at);
}

int32_t TEditBuffer::iScan(const char* block, uint16_t size, const char* pattern) {
  std::size_t n = std::strlen(pattern);
  if (n == 0) return 0;
  // The bound keeps block[at + i] inside the block, and a pattern longer than the block never
  // enters the loop.
  for (std::size_t at = 0; at + n <= size; ++at) {
    std::size_t i = 0;
    while (i < n && foldCase(block[at + i]) == foldCase(pattern[i])) ++i;
    if (i == n) return int32_t(at);
  }
  return -1;
}

// Looks forward from the cursor without wrapping round. Starting at curPtr puts all the remaining
// text behind the gap, so it can be scanned as one block.
int32_t TEditBuffer::search(const char* pattern, uint16_t options) const {
  if (buffer == nullptr) return -1;
  uint16_t n = static_cast<uint16_t>(std::strlen(pattern));
  uint16_t pos = curPtr;
  while (pos <= bufLen) {
    const char* block = buffer + bufPtr(pos);
    uint16_t size = static_cast<uint16_t>(bufLen - pos);
    int32_t at = (options & efCaseSensitive) ? scan(block, size, pattern) : iScan(block, size, pattern);
    if (at < 0) return -1;
    uint32_t match = uint32_t(pos) + uint32_t(at);
    bool wordBefore = match > 0 && isWordChar(bufChar(static_cast<uint16_t>(match - 1)));
    bool wordAfter = match + n < bufLen && isWordChar(bufChar(static_cast<uint16_t>(match + n)));
    if (!(options & efWholeWordsOnly) || (!wordBefore && !wordAfter)) return int32_t(match);
    // Goes on one character after a rejected match. Searching "concat cat" for the whole word
    // "cat" rejects position 3, because 'n' stands before it, and then finds 7.
    pos = static_cast<uint16_t>(match + 1);
  }
  return -1;
}

bool TEditBuffer::find(const char* pattern, uint16_t options) {
  int32_t at = search(pattern, options);
  if (at < 0) return false;
  uint16_t start = static_cast<uint16_t>(at);
  uint16_t end = static_cast<uint16_t>(start + std::strlen(pattern));
  // The cursor goes to the end of the match, so repeating the search finds the next one.
  setSelect(start, end, false);
  return true;
}
