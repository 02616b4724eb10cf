// Source text as characters that remember where they were written, so that
// any part of a line can be cut out, checked and reported on by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "booksource/source_diagnostic.h"

namespace booksource {

// Stands for the escape that writes nothing; it keeps a text from counting
// as empty and vanishes when the text is converted.
inline constexpr char32_t kNothing = 0x110000;

struct SourceChar {
  char32_t ch = 0;
  SourcePos pos;
  bool escaped = false;  // written with a backslash: never special, never trimmed
};

using SourceText = std::vector<SourceChar>;

// Decodes one line of UTF-8 (without its line end). Tabs become blanks.
// Malformed bytes are reported and skipped.
SourceText decodeLine(std::string_view bytes, int lineNumber, Diagnostics& errors);

// Resolves backslash escapes: a backslash before one of the format's special
// characters (or before another backslash) makes that character ordinary;
// "\{HEX}" is the character with that Unicode number and "\{}" is nothing.
// Any other backslash is an ordinary character.
SourceText unescape(const SourceText& raw, Diagnostics& errors);

bool isSpecial(const SourceChar& c, char32_t ch);
bool isBlank(const SourceChar& c);

SourceText trimmed(const SourceText& text);
SourceText slice(const SourceText& text, size_t from, size_t to);

// Index of the first unescaped `ch` at or after `from`, or npos.
size_t findSpecial(const SourceText& text, char32_t ch, size_t from = 0);

// Parts between unescaped separators.
std::vector<SourceText> splitOn(const SourceText& text, char32_t separator);

// The characters as plain UTF-8, for keywords, names and numbers.
std::string toUtf8(const SourceText& text);

// Position of the text, or `fallback` when it is empty.
SourcePos startOf(const SourceText& text, SourcePos fallback);

}  // namespace booksource
