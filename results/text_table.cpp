/*
 * Measures, cuts and pads UTF-8 text by counting its code points instead of its bytes.
 */
#include "results/text_table.h"

#include <cmath>

namespace results {

namespace {

// Continuation bytes have the form 10xxxxxx, so "é", the bytes C3 A9, counts once.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t displayWidth(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if (!continuationByte(c)) ++n;
  return n;
}

std::string padded(std::string_view utf8, std::size_t width) {
  std::size_t n = 0, end = 0;
  while (end < utf8.size()) {
    // Steps over a whole character, so a cut never splits one: "café" at width 3 gives "caf", and
    // at width 6 it gets two blanks.
    std::size_t next = end + 1;
    while (next < utf8.size() && continuationByte(utf8[next])) ++next;
    if (n == width) break;
    ++n;
    end = next;
  }
  return std::string(utf8.substr(0, end)) + std::string(width - n, ' ');
}

std::string rightAligned(std::string_view utf8, std::size_t width) {
  const std::size_t n = displayWidth(utf8);
  return (n < width ? std::string(width - n, ' ') : std::string()) + std::string(utf8);
}

std::string percentText(double percent) { return std::to_string(static_cast<long>(std::lround(percent))) + "%"; }

}  // namespace results
