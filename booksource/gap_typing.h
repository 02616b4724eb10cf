// What a Gap Fill gap lets the learner type and the form the player
// compares a typed answer in: an answer the book stores must agree with
// both, or the learner can never have it marked right.
#pragma once

#include <algorithm>
#include <string>

#include "booksource/book_limits.h"
#include "core/spacing.h"

namespace booksource {

// A gap without "any characters" takes only letters A to Z and '.
inline bool takesOnlyLetters(const std::string& answer) {
  return std::all_of(answer.begin(), answer.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\''; });
}

// The answer as the player compares a typed one: blanks tidied, at most
// kGapAnswerLimit characters.
inline std::string tidiedGapAnswer(const std::string& answer) {
  char tidied[kGapAnswerLimit + 1];
  VKStrings::normalSpacing(tidied, static_cast<int>(kGapAnswerLimit), answer.c_str());
  return tidied;
}

}  // namespace booksource
