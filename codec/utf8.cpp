/*
 * Converts between UTF-8 bytes and scalars. leadOf turns a first byte into a length and a range
 * for the second byte, and decodeUtf8 checks the bytes that follow against them. isUtf8 walks a
 * text by the lengths decodeUtf8 returns, while appendUtf8 goes the other way.
 */
#include "codec/utf8.h"

#include <cstdint>

namespace codec {
namespace {

struct LeadByte {
  int length;           // 0: no character starts with it
  uint8_t secondFirst;  // the range the second byte must lie in: it rules
  uint8_t secondLast;   // out overlong forms, surrogates and beyond U+10FFFF
};

LeadByte leadOf(uint8_t b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<uint8_t>(bytes[at]);
  const LeadByte shape = leadOf(lead);
  if (shape.length == 1) return {lead, 1};
  if (shape.length == 0) return {kNotUtf8, 1};
  // The mask keeps the lead byte's payload bits: C3 A9 has length 2, so 0xC3 & 0x1F gives 3, and 3
  // << 6 | 0x29 gives 0xE9.
  char32_t scalar = lead & (0x7F >> shape.length);
  for (int i = 1; i < shape.length; ++i) {
    if (at + i >= bytes.size()) return {kNotUtf8, static_cast<std::size_t>(i)};
    const auto b = static_cast<uint8_t>(bytes[at + i]);
    const uint8_t first = i == 1 ? shape.secondFirst : 0x80;
    const uint8_t last = i == 1 ? shape.secondLast : 0xBF;
    // The offending byte is left out of the length, so it is decoded next: E2 41 gives length 1,
    // then the letter 41.
    if (b < first || b > last) return {kNotUtf8, static_cast<std::size_t>(i)};
    scalar = scalar << 6 | (b & 0x3F);
  }
  return {scalar, static_cast<std::size_t>(shape.length)};
}

bool isUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Char c = decodeUtf8(bytes, at);
    if (c.scalar == kNotUtf8 || c.scalar == 0) return false;
    // The length is at least 1, so the loop ends; an empty text passes.
    at += c.length;
  }
  return true;
}

// Takes the shortest form that holds cp, since leadOf rejects overlong ones.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string utf8Of(char32_t scalar) {
  std::string out;
  appendUtf8(out, scalar);
  return out;
}

}  // namespace codec
