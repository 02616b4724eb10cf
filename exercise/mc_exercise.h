// A Multi Choice exercise: a list exercise of Multi Choice questions.
#pragma once

#include "exercise/list_exercise.h"
#include "exercise/multi_choice_question.h"

class MCExercise : public ListExercise<MultiChoiceQstn> {
 public:
  static constexpr const char* name = "MCExercise";

  const char* streamableName() const override { return name; }
  static TStreamable* build();
};
