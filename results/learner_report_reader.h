// Reading a learner's report back from its CSV form. The file is the
// learner's: every line is checked, and a line that does not read as the
// player writes it is named by its number and left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "results/learner_report.h"

namespace results {

struct ReportProblem {
  std::size_t line = 0;  // from 1; 0 for the file as a whole
  std::string text;
};

struct ReadReport {
  LearnerReport report;
  // False when the text is not a learner's report at all (the first
  // problem says why); its lines are then not read further.
  bool usable = false;
  std::vector<ReportProblem> problems;
};

// Reads the whole report, or only its report row when `headOnly` (enough
// to know whose report it is, of which book and when it was written).
ReadReport readLearnerReport(std::string_view text, bool headOnly = false);

// Reports are small; a larger file is not one.
constexpr std::size_t reportSizeLimit = 64 * 1024 * 1024;

}  // namespace results
