#include "classroom/learner_name.h"

#include <cstdint>

namespace {

// Length of the UTF-8 sequence at `at` and its scalar, or 0 when invalid.
std::size_t decodeScalar(std::string_view s, std::size_t at, char32_t& scalar) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    scalar = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, scalar = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, scalar = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, scalar = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    scalar = (scalar << 6) | (byte(at + i) & 0x3F);
  }
  if (scalar < min || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return 0;
  return length;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000; }
// Marks that show nothing themselves: the bidirectional embeddings,
// overrides and isolates would turn the rest of a line around where the
// name is shown, and a zero-width space or word joiner would make a second
// "Anna" look like the first. The joiners that some scripts write names
// with (U+200C, U+200D) stay.
bool isInvisibleMark(char32_t c) {
  return c == 0x200B || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF;
}

// Control characters of both ranges, the line and paragraph separators,
// and the invisible marks.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || isInvisibleMark(c);
}

std::string keyOf(std::string_view shown) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string key;
  for (const char ch : shown) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') key += static_cast<char>(c);
    else key += {'%', hex[c >> 4], hex[c & 15]};
  }
  return key;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  char32_t scalar = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = decodeScalar(text, at, scalar);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::variant<LearnerName, std::string> learnerNameFrom(std::string_view typed) {
  if (typed.size() > learnerNameLength * 4 + 64) return std::string("A name has at most 40 letters.");
  if (!isValidUtf8(typed)) return std::string("That name has characters that cannot be read.");
  std::string shown;
  std::size_t scalars = 0;
  bool blankPending = false;
  bool onlyDots = true;
  char32_t c = 0;
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t n = decodeScalar(typed, at, c);
    const std::string_view piece = typed.substr(at, n);
    at += n;
    if (isBlank(c)) {
      blankPending = !shown.empty();
      continue;
    }
    if (isControl(c) || c == '/' || c == '\\') return std::string("A name cannot hold / \\ or control characters.");
    if (blankPending) {
      shown += ' ';
      ++scalars;
      blankPending = false;
    }
    shown += piece;
    ++scalars;
    if (c != '.') onlyDots = false;
  }
  if (shown.empty()) return std::string("Type your name.");
  if (onlyDots) return std::string("A name needs a letter or a digit.");
  if (scalars > learnerNameLength) return std::string("A name has at most 40 letters.");
  LearnerName name{shown, keyOf(shown)};
  if (name.key.size() > learnerKeyLength) return std::string("That name is too long.");
  return name;
}
