// Typographic marks as a learner types them. Phones and word processors put
// curly quotes, dashes and ellipses where the books hold their plain forms,
// and the same marks turn up in texts teachers paste into book sources.
#pragma once

#include <string_view>

namespace codec {

// The plain text a typographic mark or ligature stands for (’ as ', “ as ",
// – as -, … as ..., œ as oe, a non-breaking space as a blank), or an empty view
// when `codePoint` is not one of them.
std::string_view plainFormOf(char32_t codePoint);

// The same letter in its other written form, for a language whose letters
// two forms serve while each page holds only one of them: Romanian's ș ț
// with a comma below (in ISO-8859-16) and with a cedilla, ş ţ (in 852 and
// older books, and what older keyboards type). 0 for any other character.
char32_t twinLetterOf(char32_t scalar);

// The letter under an accent or a stroke (é as e, Ł as L, ё as е, ά as α),
// from Unicode's decompositions; `scalar` itself for any other character.
char32_t baseLetterOf(char32_t scalar);

}  // namespace codec
