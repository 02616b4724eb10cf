// A concrete exercise for the tests: the base record followed by a run of
// bytes of its own, so that a record can be made to run past its block.
#pragma once

#include <cstdint>
#include <string>

#include "book/exercise.h"

class TestExercise : public Exercise {
 public:
  static constexpr const char* name = "TestExercise";

  explicit TestExercise(uint16_t width = 0) : Exercise(width) {}
  const char* streamableName() const override { return name; }
  void* read(ipstream& is) override {
    Exercise::read(is);
    payload.resize(is.readWord());
    is.readBytes(payload.data(), payload.size());
    return this;
  }
  void write(opstream& os) const override {
    Exercise::write(os);
    os.writeWord(static_cast<uint16_t>(payload.size()));
    os.writeBytes(payload.data(), payload.size());
  }
  static TStreamable* build() { return new TestExercise; }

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
  int questionMaxScore(int question) override { return 10 + question; }
  int totalScore() override { return 0; }
  int questionScore(int question) override { return 20 + question; }

  std::string payload;
};
