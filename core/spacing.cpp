#include "core/spacing.h"

#include <cstring>
#include <string>

namespace VKStrings {

namespace {

bool isSeparator(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13) || c == '\\'; }

bool isPunctuation(unsigned char c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 126);
}

bool isStopMark(unsigned char c) { return c != '\0' && std::strchr(",.;:!?", c) != nullptr; }

enum class Normal { separatorOrStart, stopMark, other };

// Writing may run ahead of reading (a blank is added after each stop
// mark), so in-place use works on a copy of the source.
char* normalSpacingFrom(char* dst, int size, const unsigned char* src) {
  Normal last = Normal::separatorOrStart;
  int w = 0;
  for (;;) {
    while (isSeparator(*src) && w < size) {
      if (last != Normal::separatorOrStart) {
        dst[w++] = *src == '\\' ? '\\' : ' ';
        last = Normal::separatorOrStart;
      }
      ++src;
    }
    if (*src == '\0' || w >= size) break;
    const unsigned char ch = *src;
    if (isStopMark(ch)) {
      if (last == Normal::separatorOrStart && w > 0) --w;
      last = Normal::stopMark;
    } else {
      if (last == Normal::stopMark && !isPunctuation(ch)) {
        dst[w++] = ' ';
        // A blank that fills the room is a trailing separator: it goes
        // with the cut like any other.
        last = Normal::separatorOrStart;
        if (w >= size) break;
      }
      last = Normal::other;
    }
    dst[w++] = static_cast<char>(ch);
    ++src;
  }
  if (last == Normal::separatorOrStart && w > 0) --w;
  dst[w] = '\0';
  return dst;
}

bool overlaps(const char* dst, int size, const char* src) {
  const std::size_t n = std::strlen(src) + 1;
  return dst < src + n && src < dst + size + 1;
}

enum class Compact { start, separator, punctuation, other };

}  // namespace

char* normalSpacing(char* dst, int size, const char* src) {
  if (size < 0) return dst;
  if (!overlaps(dst, size, src)) {
    return normalSpacingFrom(dst, size, reinterpret_cast<const unsigned char*>(src));
  }
  char local[256];
  const std::size_t n = std::strlen(src) + 1;
  if (n <= sizeof local) {
    std::memcpy(local, src, n);
    return normalSpacingFrom(dst, size, reinterpret_cast<const unsigned char*>(local));
  }
  const std::string copy(src);
  return normalSpacingFrom(dst, size, reinterpret_cast<const unsigned char*>(copy.c_str()));
}

// Every character written stands for one character read, so writing never
// overtakes reading and in-place use needs no copy.
char* compactSpacing(char* dst, int size, const char* src) {
  if (size <= 0) return dst;
  const int limit = size - 1;
  const unsigned char* in = reinterpret_cast<const unsigned char*>(src);
  Compact last = Compact::start;
  int w = 0;
  for (;;) {
    while (isSeparator(*in) && w < limit) {
      if (last == Compact::other) {
        dst[w++] = ' ';
        last = Compact::separator;
      }
      ++in;
    }
    if (*in == '\0' || w >= limit) break;
    const unsigned char ch = *in;
    if (isPunctuation(ch) && ch != '_') {
      if (last == Compact::separator && w > 0) --w;
      last = Compact::punctuation;
    } else {
      last = Compact::other;
    }
    dst[w++] = static_cast<char>(ch);
    ++in;
  }
  if (w >= limit && *in != '\0') {
    w = 0;
  } else if (last == Compact::separator) {
    --w;
  }
  dst[w] = '\0';
  return dst;
}

}  // namespace VKStrings
