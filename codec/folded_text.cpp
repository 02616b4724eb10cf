/*
 * Folds UTF-8 text to small letters without accents and orders names by the result, borrowing the
 * code pages' case tables.
 */
#include "codec/folded_text.h"

#include "codec/code_page.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace codec {

char32_t smallLetterOf(char32_t scalar) {
  if (scalar < 0x80) return scalar >= U'A' && scalar <= U'Z' ? scalar - U'A' + U'a' : scalar;
  for (const CodePage& page : codePages()) {
    const std::optional<uint8_t> byte = page.exactByteOf(scalar);
    if (!byte) continue;
    // A page may hold a capital without its small letter: 437 has Γ but no γ, so the search goes
    // on to 737.
    if (const uint8_t small = page.smallLetterOf(*byte); small != *byte) return page.toUnicode(small);
  }
  return scalar;
}

std::u32string foldedText(std::string_view utf8) {
  std::u32string folded;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = decodeUtf8(utf8, at);
    at += c.length;
    // The accent goes first, then the case: É becomes E, then e.
    folded += c.scalar == kNotUtf8 ? CodePage::kUndefined : smallLetterOf(baseLetterOf(c.scalar));
  }
  return folded;
}

bool foldedLess(std::string_view a, std::string_view b) {
  const std::u32string fa = foldedText(a), fb = foldedText(b);
  return fa != fb ? fa < fb : a < b;
}

}  // namespace codec
