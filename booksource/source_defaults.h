// The values a book source leaves unsaid: the parser assumes them and the
// dump leaves them out.
#pragma once

#include <cstdint>

#include "booksource/book_tree.h"

namespace booksource {

inline constexpr uint16_t kDefaultGapMaxLength = 65;
inline constexpr int16_t kDefaultChoiceListDelta = 4;

// The layout of a question of `kind`, before the exercise's and the
// question's own settings; the wrap width is left to resolve.
inline QuestionLayout defaultLayout(ExerciseKind kind) {
  QuestionLayout layout;
  switch (kind) {
    case ExerciseKind::gapFill:
      layout.minSlotWidth = 8;
      layout.maxAnswerLength = 64;
      break;
    case ExerciseKind::multiChoice:
      layout.minSlotWidth = 8;
      layout.maxAnswerLength = 80;
      break;
    case ExerciseKind::transform:
      layout.minSlotWidth = 20;
      layout.maxAnswerLength = 127;
      break;
  }
  return layout;
}

// The stored wrap width a question has when no setting gives one.
inline uint16_t defaultWrapWidth(uint16_t exerciseWidth, uint16_t indent) {
  return exerciseWidth > indent ? exerciseWidth - indent : 1;
}

}  // namespace booksource
