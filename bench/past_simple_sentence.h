// The Gap Fill question the benchmarks fill their large exercises with: one
// sentence of two gaps, each with two accepted answers.
#pragma once

#include <string>

#include "exercise/gap_fill_exercise.h"

inline GapFillQstn* pastSimpleSentence(int i) {
  auto* data = new GapFillData;
  data->text.assign(
      ("Sentence " + std::to_string(i) + ": yesterday she _ to the market and _ some bread for the whole family.")
          .c_str());
  for (const char* answer : {"went", "bought"}) {
    auto* gap = new Gap("Past simple", 20);
    gap->answers.add(answer);
    gap->answers.add("had gone");
    data->gaps.add(gap);
  }
  QuestionShape shape;
  return new GapFillQstn(shape, data, 0);
}
