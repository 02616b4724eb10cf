// The walk over a report's sections, kept apart from the writer's
// declarations it completes.
#pragma once

#include <algorithm>
#include <vector>

namespace results {

// The exercises must come in book order: only the open path is remembered, so a section left and
// met again is closed twice, each time with totals of its own.
template <class OnExercise, class OnSection>
Totals walkSections(const LearnerReport& report, OnExercise exercise, OnSection sectionDone) {
  std::vector<std::string> open;
  std::vector<Totals> totals;
  Totals book;
  auto closeTo = [&](std::size_t depth) {
    while (open.size() > depth) {
      sectionDone(open, totals.back());
      open.pop_back();
      totals.pop_back();
    }
  };
  for (const ReportedExercise& e : report.exercises) {
    // `common` counts the leading titles shared with the open path. Going from A > B to A > C it
    // is 1: B is closed, C is opened and A goes on counting.
    std::size_t common = 0;
    while (common < open.size() && common < e.sections.size() && open[common] == e.sections[common]) ++common;
    closeTo(common);
    for (std::size_t i = open.size(); i < e.sections.size(); ++i) {
      open.push_back(e.sections[i]);
      totals.emplace_back();
    }
    exercise(e);
    // `totals` runs in step with `open`, so the exercise counts in its own section and in each one
    // around it.
    for (Totals& t : totals) t.add(e);
    book.add(e);
  }
  closeTo(0);
  return book;
}

}  // namespace results
