// A Transform exercise: a list exercise of Transform questions.
#pragma once

#include "exercise/list_exercise.h"
#include "exercise/transform_question.h"

class TFExercise : public ListExercise<TransformQstn> {
 public:
  static constexpr const char* name = "TFExercise";

  const char* streamableName() const override { return name; }
  static TStreamable* build();
};
