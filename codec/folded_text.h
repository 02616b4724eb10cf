// Texts compared as people read them: a capital as its small letter and an
// accented letter as its letter (Émile as emile, Łucja as lucja, Ёлка as
// елка), by the code pages' folding tables and Unicode's decompositions.
// A class's learners are listed in this order.
#pragma once

#include <string>
#include <string_view>

namespace codec {

// The small letter of `scalar`, from a page that holds both; `scalar`
// itself when none does (a small letter, a sign, a script no page holds).
char32_t smallLetterOf(char32_t scalar);

// `utf8` with every letter folded to its small letter without accent;
// bytes that are not UTF-8 stand as U+FFFD.
std::u32string foldedText(std::string_view utf8);

// By the folded texts, and where they are the same by the bytes, so that
// two spellings of one name still stand in an order of their own.
bool foldedLess(std::string_view a, std::string_view b);

}  // namespace codec
