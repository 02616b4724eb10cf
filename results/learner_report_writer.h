// Writing a learner's report: the CSV form the class table reads, and the
// plain text form a learner or teacher reads.
#pragma once

#include <string>

#include "results/learner_report.h"

namespace results {

std::string reportCsv(const LearnerReport& report);
std::string reportText(const LearnerReport& report);

// The rule every report, `orvado --results` and the contents follow.
constexpr const char* checkedAnswersRule = "Every answer checked with Mark current or Mark all counts.";

// Totals over the exercises reported in a section (or the whole book).
struct Totals {
  int score = 0;
  int outOf = 0;
  int questionsChecked = 0;
  int questions = 0;
  void add(const ReportedExercise& e);
};

// Calls `sectionDone(sections, totals)` after the last exercise of every
// section, the innermost first, and `exercise(e)` for each exercise in
// order; gives the book's totals.
template <class OnExercise, class OnSection>
Totals walkSections(const LearnerReport& report, OnExercise exercise, OnSection sectionDone);

}  // namespace results

#include "results/learner_report_walk.h"
