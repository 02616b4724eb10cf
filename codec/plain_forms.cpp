#include "codec/plain_forms.h"

#include <algorithm>
#include <cstdint>

#include "codec/code_page_tables.h"

namespace codec {

std::string_view plainFormOf(char32_t codePoint) {
  switch (codePoint) {
    case U'\u2018':  // left single quotation mark
    case U'\u2019':  // right single quotation mark, the curly apostrophe
    case U'\u201A':  // single low-9 quotation mark
    case U'\u2032':  // prime, which some keyboards give for the apostrophe
    case U'`':
    case U'\u00B4':  // acute accent typed on its own
      return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
    case U'\u2033':  // double prime
      return "\"";
    case U'\u2010':  // hyphen
    case U'\u2011':  // non-breaking hyphen
    case U'\u2012':  // figure dash
    case U'\u2013':  // en dash
    case U'\u2014':  // em dash
    case U'\u2212':  // minus sign
      return "-";
    case U'\u2026':
      return "...";
    case U'\u00A0':  // non-breaking space
    case U'\u202F':  // narrow non-breaking space
      return " ";
    case U'\u0153':
      return "oe";
    case U'\u0152':
      return "OE";
    default:
      return {};
  }
}

char32_t twinLetterOf(char32_t scalar) {
  constexpr char32_t twins[][2] = {
      {U'\u0218', U'\u015E'},  // Ș Ş
      {U'\u0219', U'\u015F'},  // ș ş
      {U'\u021A', U'\u0162'},  // Ț Ţ
      {U'\u021B', U'\u0163'},  // ț ţ
  };
  for (const auto& twin : twins) {
    if (twin[0] == scalar) return twin[1];
    if (twin[1] == scalar) return twin[0];
  }
  return 0;
}

char32_t baseLetterOf(char32_t scalar) {
  if (scalar < 0x80 || scalar > 0xFFFF) return scalar;
  const uint32_t* end = tables::kBaseLetters + tables::kBaseLetterCount;
  const uint32_t* it = std::lower_bound(tables::kBaseLetters, end, static_cast<uint32_t>(scalar) << 16);
  if (it == end || (*it >> 16) != scalar) return scalar;
  return static_cast<char32_t>(*it & 0xFFFF);
}

}  // namespace codec
