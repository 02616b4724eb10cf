// A concrete exercise for the tests: the base record followed by a run of
// bytes of its own, so that a record can be made to run past its block.
#pragma once

#include <cstdint>
#include <string>

#include "book/exercise.h"
#include "support/inert_exercise.h"

class TestExercise : public InertExercise {
 public:
  static constexpr const char* name = "TestExercise";

  explicit TestExercise(uint16_t width = 0) : InertExercise(width) {}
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

  int questionMaxScore(int question) override { return 10 + question; }
  int questionScore(int question) override { return 20 + question; }

  std::string payload;
};
