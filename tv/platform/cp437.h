// Code page 437, the character set of the screen cells and of book texts.
// The terminal shows cells as Unicode; typed Unicode characters come back as
// their code page 437 byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tvplatform {

// The Unicode code point a screen byte is shown as. Control bytes 0x01-0x1F
// and 0x7F show their classic glyphs (0x10 is the pointer ►); 0x00 shows as a
// blank.
char32_t cp437ToUnicode(uint8_t byte);

// The byte that shows as `codePoint`, if code page 437 has one.
std::optional<uint8_t> unicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// A run of code page 437 bytes as UTF-8 text.
std::string cp437ToUtf8(const std::string& bytes);

}  // namespace tvplatform
