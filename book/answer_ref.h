// Names one answer slot of an exercise, and the marks a slot can carry.
#pragma once

#include <cstdint>
#include <string>

// The mark of an answer slot.
enum : uint16_t {
  rsNotChecked = 0,  // not checked since the last change or clear
  rsWrong = 1,       // checked and not fully right
  rsRight = 2,       // checked and right
};

// Question numbering styles; exercises number their questions in decimal.
constexpr uint16_t numberingNone = 0;
constexpr uint16_t numberingDecimal = 3;

struct AnswerRef {
  uint16_t question = 0;       // question index
  uint16_t answer = 0;         // slot index within the question
  uint16_t questionStyle = 0;  // the exercise's question numbering
  uint16_t answerStyle = 0;    // 0 when the question has one slot

  bool isNone() const { return question == 0 && answer == 0 && questionStyle == 0 && answerStyle == 0; }
  // "3" for the only slot of question 3, "3.2" for the second of several.
  std::string text() const;
};
