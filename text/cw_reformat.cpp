// Rewrapping a whole text to a new width.
#include <algorithm>
#include <cstring>
#include <vector>

#include "text/edbuf.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char paragraphMark = '\\';

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Soft line breaks become blanks and paragraph breaks (two carriage returns)
// become marks. toFlat maps every position of the text to the flat text.
std::vector<char> unwrap(const std::vector<char>& text, std::vector<uint16_t>& toFlat) {
  std::size_t n = text.size();
  std::vector<char> flat;
  flat.reserve(n);
  toFlat.assign(n + 1, 0);
  for (std::size_t i = 0; i < n;) {
    toFlat[i] = static_cast<uint16_t>(flat.size());
    bool pair = text[i] == CR && i + 1 < n && (text[i + 1] == LF || text[i + 1] == CR);
    if (pair) {
      toFlat[i + 1] = static_cast<uint16_t>(flat.size());
      flat.push_back(text[i + 1] == CR ? paragraphMark : ' ');
      i += 2;
    } else {
      flat.push_back(text[i] == CR ? ' ' : text[i]);
      i += 1;
    }
  }
  toFlat[n] = static_cast<uint16_t>(flat.size());
  return flat;
}

// Turns the space characters where the lines of flat[s, c) end into
// carriage returns.
void breakParagraph(std::vector<char>& flat, std::size_t s, std::size_t c, std::size_t width) {
  std::size_t lineStart = s;
  while (c - lineStart > width) {
    std::size_t i = lineStart + width;
    while (i > lineStart && !isSpace(flat[i])) --i;
    if (i == lineStart) {
      // One word longer than the line: the break goes behind it.
      i = lineStart + width + 1;
      while (i < c && !isSpace(flat[i])) ++i;
      if (i >= c) return;
    }
    flat[i] = CR;
    lineStart = i + 1;
  }
}

// Wraps each paragraph of the flat text and turns each mark back into two
// carriage returns. A blank just before a mark is dropped. A mark that would
// make the text longer than maxLength becomes a single line break.
std::vector<char> wrap(std::vector<char> flat, std::size_t width, std::size_t maxLength,
                       std::vector<uint16_t>& toWrapped) {
  std::size_t n = flat.size();
  std::vector<char> out;
  out.reserve(n + 16);
  toWrapped.assign(n + 1, 0);
  std::size_t s = 0;
  while (true) {
    std::size_t c = std::find(flat.begin() + s, flat.end(), paragraphMark) - flat.begin();
    bool atMark = c < n;
    bool dropBlank = atMark && c > s && flat[c - 1] == ' ';
    std::size_t end = dropBlank ? c - 1 : c;
    breakParagraph(flat, s, end, width);
    for (std::size_t j = s; j < end; ++j) {
      toWrapped[j] = static_cast<uint16_t>(out.size());
      out.push_back(flat[j]);
    }
    if (!atMark) break;
    toWrapped[end] = static_cast<uint16_t>(out.size());
    if (dropBlank) {
      toWrapped[c] = static_cast<uint16_t>(out.size() + 1);
      out.push_back(CR);
      out.push_back(CR);
    } else if (out.size() + (n - c) + 1 <= maxLength) {
      out.push_back(CR);
      out.push_back(CR);
    } else {
      out.push_back(CR);
    }
    s = c + 1;
  }
  toWrapped[n] = static_cast<uint16_t>(out.size());
  return out;
}

}  // namespace

void TCWEditBuffer::reformat() {
  if (buffer == nullptr) return;
  std::vector<char> text(buffer, buffer + curPtr);
  text.insert(text.end(), buffer + curPtr + gapLen, buffer + bufSize);
  uint16_t cursor = curPtr;

  std::vector<uint16_t> toFlat, toWrapped;
  std::vector<char> flat = unwrap(text, toFlat);
  std::vector<char> wrapped = wrap(flat, wrapWidth, maxBufferSize, toWrapped);

  // The text is replaced whole: no undo information survives.
  selStart = selEnd = curPtr = 0;
  bufLen = 0;
  gapLen = bufSize;
  delCount = insCount = 0;
  if (!setBufSize(wrapped.size())) wrapped = wrap(flat, wrapWidth, bufSize, toWrapped);

  uint16_t n = static_cast<uint16_t>(wrapped.size());
  std::copy(wrapped.begin(), wrapped.end(), buffer + bufSize - n);
  bufLen = n;
  gapLen = static_cast<uint16_t>(bufSize - n);
  curPos = TextPoint{};
  drawLine = drawPtr = fmtPtr = 0;
  uint16_t lines = static_cast<uint16_t>(countLines(wrapped.data(), n) + 1);
  if (lines != limit.y) updateFlags |= ufLineCount;
  limit.y = lines;

  auto follow = [&](uint16_t p) { return toWrapped[toFlat[std::min<std::size_t>(p, text.size())]]; };
  if (bookmarks != nullptr) bookmarks->mapPositions(follow);
  setSelect(follow(cursor), follow(cursor), false);
  updateFlags |= ufView;
}
