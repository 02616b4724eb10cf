#include "core/spacing.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace VKStrings {

namespace {

enum CharClass : uint8_t { separator = 1, punctuation = 2, stopMark = 4 };

// The ASCII classes of single bytes; bytes 128 to 255 belong to none. The
// backslash marks a line break in book texts and counts as a separator.
constexpr std::array<uint8_t, 256> charClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 33; c <= 126; ++c) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) classes[c] = punctuation;
  }
  for (int c = 9; c <= 13; ++c) classes[c] = separator;
  classes[' '] = separator;
  classes['\\'] = separator;
  for (unsigned char c : std::string_view(",.;:!?")) classes[c] |= stopMark;
  return classes;
}();

bool isSeparator(unsigned char c) { return (charClasses[c] & separator) != 0; }
bool isPunctuation(unsigned char c) { return (charClasses[c] & punctuation) != 0; }
bool isStopMark(unsigned char c) { return (charClasses[c] & stopMark) != 0; }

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
        // The blank owed after a stop mark is written even when it fills
        // the room; it is not a separator of the source, so it stays.
        dst[w++] = ' ';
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
