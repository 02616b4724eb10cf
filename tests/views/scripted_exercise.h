// An exercise whose answers are a list of cursor positions and whose change
// flags the test sets, for watching what the exercise view asks of it.
#pragma once

#include <vector>

#include "book/exercise.h"
#include "support/inert_exercise.h"
#include "tv/rect.h"

class ScriptedExercise : public InertExercise {
 public:
  ScriptedExercise(int textWidth, int lines, std::vector<TPoint> answerPlaces)
      : InertExercise(static_cast<uint16_t>(textWidth)), places(std::move(answerPlaces)) {
    totalLines = static_cast<uint16_t>(lines);
    questionCount = 1;
  }

  const char* streamableName() const override { return "ScriptedExercise"; }
  uint16_t getFlags() override { return flags; }
  uint16_t clearFlags(uint16_t mask) override {
    ++clears;
    flags &= static_cast<uint16_t>(~mask);
    return flags;
  }
  void prevAnswer() override {
    if (current > 0) --current;
  }
  void nextAnswer() override {
    ++nextCalls;
    if (current + 1 < static_cast<int>(places.size())) ++current;
  }
  void locate(int x, int y, bool extend) override { located.push_back({x, y, extend}); }
  void getCursor(TPoint& cursor) override { cursor = places.empty() ? TPoint{0, 0} : places[current]; }
  void setWidth(int w) override {
    widths.push_back(w);
    Exercise::setWidth(w);
  }
  uint16_t checkCurrent() override { return rsWrong; }

  struct Click {
    int x, y;
    bool extend;
  };

  std::vector<TPoint> places;
  int current = 0;
  uint16_t flags = 0;
  int clears = 0;  // doUpdate ends with one clearFlags
  int nextCalls = 0;
  std::vector<int> widths;
  std::vector<Click> located;
};
