#include "tv/screen_characters.h"

#include "codec/cp437.h"
#include "codec/utf8.h"

namespace {

// The code pages hold letters, signs and box drawing of one column each;
// their C1 controls and the soft hyphen, which terminals show in no column
// or several, are left out.
bool takesOneColumn(char32_t scalar) {
  if (scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0) || scalar == 0xAD) return false;
  if (scalar < 0x7F || codec::cp437().exactByteOf(scalar)) return true;
  for (const codec::CodePage& page : codec::codePages())
    if (page.exactByteOf(scalar)) return true;
  return false;
}

}  // namespace

char32_t screenCharacterOf(char32_t scalar) {
  if (takesOneColumn(scalar)) return scalar;
  const std::optional<uint8_t> near = codec::cp437().nearestByteOf(scalar);
  return near && *near >= 0x20 ? codec::cp437ToUnicode(*near) : U'?';
}

std::u32string screenCharacters(std::string_view utf8) {
  std::u32string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(utf8, at);
    out += c.scalar == codec::kNotUtf8 ? U'?' : screenCharacterOf(c.scalar);
    at += c.length;
  }
  return out;
}

std::string textInPage(std::string_view utf8, const codec::CodePage& page) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(utf8, at);
    at += c.length;
    const std::optional<uint8_t> byte =
        c.scalar == codec::kNotUtf8 || c.scalar < 0x20 ? std::nullopt : page.nearestByteOf(c.scalar);
    out += byte && *byte >= 0x20 ? static_cast<char>(*byte) : '?';
  }
  return out;
}
