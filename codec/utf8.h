// UTF-8, the encoding of terminals, file names and book sources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace codec {

// Stands for bytes that are not UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

struct Utf8Char {
  char32_t scalar = kNotUtf8;  // kNotUtf8 for bytes that are no character
  std::size_t length = 1;      // bytes taken, at least 1
};

// The character whose UTF-8 starts at `at` (below bytes.size()). Bytes that
// are not UTF-8 (a stray byte, a sequence cut short, an overlong form, a
// surrogate) give kNotUtf8 with the longest run of them that could have
// begun a character, so that each mistake counts once and the text after
// it is read as it is.
Utf8Char decodeUtf8(std::string_view bytes, std::size_t at);

// True when every byte belongs to a character and none is U+0000.
bool isUtf8(std::string_view bytes);

// Appends the UTF-8 form of a scalar.
void appendUtf8(std::string& out, char32_t scalar);
std::string utf8Of(char32_t scalar);

}  // namespace codec
