// A report of the exercises a learner marked: the book, each exercise's
// place in the contents, its mark as the Mark all dialog gives it, when it
// was marked, and each wrong answer with the learner's text and an accepted
// answer. As plain text, or as CSV (UTF-8, RFC 4180 quoting, one row per
// exercise) for a spreadsheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exercise_answers.h"
#include "codec/code_page.h"

struct MarkedExercise {
  int32_t filePos = 0;
  std::vector<std::string> sections;  // section titles from the top down
  std::string title;
  int score = 0;
  int maxScore = 0;
  int64_t markedAt = 0;  // seconds since 1970
  std::vector<WrongAnswer> wrong;
};

// Texts are bytes of the book's code page, as the book and the answers hold
// them; the report turns them into UTF-8. The book's file name is UTF-8.
struct ResultsReport {
  std::string bookTitle;
  std::string bookFile;
  const codec::CodePage* codePage = &codec::cp437();
  int64_t writtenAt = 0;
  std::vector<MarkedExercise> exercises;  // in book order
};

enum class ReportForm { text, csv };

// CSV for a name ending in ".csv" (in any case), text otherwise.
ReportForm reportFormFor(const std::filesystem::path& file);
std::string reportText(const ResultsReport& report);
std::string reportCsv(const ResultsReport& report);
std::string formatReport(const ResultsReport& report, ReportForm form);

// "results-YYYY-MM-DD.txt" for the local date of `when`.
std::string proposedReportName(int64_t when);
// "YYYY-MM-DD HH:MM" in local time.
std::string localTimeText(int64_t when);
