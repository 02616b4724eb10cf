// What a Gap Fill gap lets the learner type and the form the player
// compares a typed answer in: an answer the book stores must agree with
// both, or the learner can never have it marked right.
#pragma once

#include <algorithm>
#include <string>

#include "booksource/book_limits.h"
#include "codec/code_page.h"
#include "core/spacing.h"
#include "exercise/gap_fill_question.h"

namespace booksource {

// A gap without "any characters" takes the letters of the book's code page
// and the apostrophe: whether `answer` can be typed into one.
inline bool takesOnlyLetters(const std::string& answer, const codec::CodePage& page) {
  return std::all_of(answer.begin(), answer.end(),
                     [&page](char c) { return GapFillQstn::takesWithoutAnyCharacters(c, page); });
}

// The answer as the player compares a typed one: blanks tidied, at most
// kGapAnswerLimit characters.
inline std::string tidiedGapAnswer(const std::string& answer) {
  char tidied[kGapAnswerLimit + 1];
  VKStrings::normalSpacing(tidied, static_cast<int>(kGapAnswerLimit), answer.c_str());
  return tidied;
}

}  // namespace booksource
