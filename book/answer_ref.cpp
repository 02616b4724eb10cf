/*
 * Turns zero-based indices into one-based text, adding the answer unless answerStyle is
 * numberingNone.
 */
#include "book/answer_ref.h"

std::string AnswerRef::text() const {
  std::string t = std::to_string(question + 1);
  if (answerStyle != numberingNone) t += "." + std::to_string(answer + 1);
  return t;
}
