// A learner's results report as the player writes it: every exercise of the
// book with a checked answer, in the report format the class table reads
// (results/learner_report.h), as CSV for a name ending in .csv and as text
// otherwise; `orvado --results` adds what was set aside because the book
// changed there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/kept_answers.h"
#include "results/learner_report.h"

// Kept answers of an exercise the book no longer holds.
struct SetAsideResult {
  std::vector<std::string> sections;  // UTF-8
  std::string title;
  std::string kind;
  std::optional<KeptMark> mark;
};

struct ResultsReport {
  results::LearnerReport learner;
  std::vector<SetAsideResult> setAside;
};

enum class ReportForm { text, csv };

// CSV for a name ending in ".csv" (in any case), text otherwise.
ReportForm reportFormFor(const std::filesystem::path& file);
std::string formatReport(const ResultsReport& report, ReportForm form);

// "results-<name>-<book title>-YYYY-MM-DD.csv" for the local date of
// `when`, the name and title (UTF-8) made safe for a file name with their
// letters kept; a part that is empty is left out.
std::string proposedReportName(const std::string& learner, const std::string& bookTitle, int64_t when);

// "Gap Fill", "Multi Choice", "Transform" for the contents' kind codes.
std::string kindName(const std::string& code);
// "Orvado 1.0".
std::string programName();
