// An exercise kind that answers nothing: moving between answers does
// nothing, every mark is "not checked" and every score 0. Test kinds derive
// from it and override only what their test watches.
#pragma once

#include <cstdint>

#include "book/exercise.h"

class InertExercise : public Exercise {
 public:
  explicit InertExercise(uint16_t width = 0) : Exercise(width) {}

  void selectQuestion(int) override {}
  void prevAnswer() override {}
  void nextAnswer() override {}
  void locate(int, int, bool) override {}
  void getCursor(TPoint&) override {}
  void clearAnswer(int, int) override {}
  void clearAllMarks() override {}
  uint16_t answerMark(int, int) override { return rsNotChecked; }
  uint16_t checkCurrent() override { return rsNotChecked; }
  void checkAll() override {}
  int totalMaxScore() override { return 0; }
  int questionMaxScore(int) override { return 0; }
  int totalScore() override { return 0; }
  int questionScore(int) override { return 0; }
};
