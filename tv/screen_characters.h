// Text that comes as UTF-8 rather than in a code page (file names, paths)
// on a screen of one-column cells.
#pragma once

#include <string>
#include <string_view>

#include "codec/code_page.h"

// The character a cell shows for one character of UTF-8 text: the character
// itself where it takes one column (a letter, sign or line that one of the
// code pages holds), else its nearest code page 437 form (a letter without
// its accent), else '?'.
char32_t screenCharacterOf(char32_t scalar);

// UTF-8 text in the cells' characters, one per character; bytes that are not
// UTF-8 show as '?'.
std::u32string screenCharacters(std::string_view utf8);

// UTF-8 text as bytes of `page`, for a text drawn in that page (a message
// that quotes a file name, a line that is typed into): each character as
// its byte, else the nearest one (Ł as L in code page 437), else '?'. One
// byte per character, so a position in the one is a position in the other.
std::string textInPage(std::string_view utf8, const codec::CodePage& page);
