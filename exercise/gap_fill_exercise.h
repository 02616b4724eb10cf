// A Gap Fill exercise, with the operations behind the First Letters and
// Matching modes.
#pragma once

#include "core/sorted_string_collection.h"
#include "exercise/gap_fill_question.h"
#include "exercise/list_exercise.h"

class GapFillListEx : public ListExercise<GapFillQstn> {
 public:
  static constexpr const char* name = "GFllListEx";

  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // First letters for every empty gap of every question.
  void giveFirstLetters(int n);
  // One random accepted answer of each of n different gaps drawn at random
  // (all gaps when there are fewer), into `list` in its sorted order;
  // equal answers are listed as often as they were drawn.
  void fillPickList(TSortedStringCollection& list, int n);
};
