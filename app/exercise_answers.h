// The learner's answers in an open exercise, taken out to be kept and put
// back when the exercise opens again, and the wrong answers a results
// report lists.
#pragma once

#include <string>
#include <vector>

#include "app/answer_store.h"

class ListExBase;

// Typed texts, Multi Choice choices by their place in the book, marks and
// scores of every slot; the place and the last mark are left to the caller.
KeptExercise captureAnswers(const ListExBase& exercise);

// Puts kept answers back into a freshly opened exercise, with the pointer
// mark on the first slot. False, with the exercise untouched, when the
// record does not fit the exercise's questions and slots.
bool restoreAnswers(ListExBase& exercise, const KeptExercise& kept);

// A slot that was not right at the last marking.
struct WrongAnswer {
  std::string slot;      // its reference, "3" or "3.2"
  std::string typed;     // the learner's text (code page 437)
  std::string accepted;  // one accepted answer (code page 437)
  friend bool operator==(const WrongAnswer&, const WrongAnswer&) = default;
};
// Every slot whose mark is not rsRight, in question and slot order, as the
// Mark all dialog lists them.
std::vector<WrongAnswer> wrongAnswers(ListExBase& exercise);
