/*
 * Checks how kept results leave the player as a report: the file name proposed for it, the form
 * that name selects, and what the text and CSV forms contain. The tests fill a ResultsReport by
 * hand and look at the string formatReport returns. Those that need a date share one fixed local
 * noon, so the expected strings can spell it out.
 */
#include "app/results_report.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "results/csv.h"

namespace {

// Noon on 2025-03-04 in local time, whatever the zone.
int64_t someDay() {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025.
  local.tm_year = 125;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 12;
  // A negative value makes mktime work out itself whether summer time applies, so the hour stays
  // 12 in the local zone.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

struct NameCase {
  const char* name;
  std::string learner, title, proposed;
};

TEST(ResultsReport, TheProposedNameIsSafeForAFileAndKeepsItsLetters) {
  // A run of unsuitable characters becomes one underscore, as ": " does in the second case. A part
  // with nothing left, such as "../..", disappears together with its dash. In the last case the
  // first two-byte letter would fill bytes 60 and 61 of the name; it is dropped whole, leaving 59
  // bytes.
  const NameCase cases[] = {
      {"letters of any language", "\xC5\x81ucja", "English", "results-\xC5\x81ucja-English-2025-03-04.csv"},
      {"blanks and slashes", "Anna de Vries", "Unit 1/2: Verbs", "results-Anna_de_Vries-Unit_1_2_Verbs-2025-03-04.csv"},
      {"no name", "", "English", "results-English-2025-03-04.csv"},
      {"no hidden file, no way up", "../..", ".hidden", "results-hidden-2025-03-04.csv"},
      {"control bytes and quotes", "a\tb\"c", "x", "results-a_b_c-x-2025-03-04.csv"},
      {"long names are cut at a whole letter", std::string(59, 'a') + "\xC3\xA9\xC3\xA9", "x",
       "results-" + std::string(59, 'a') + "-x-2025-03-04.csv"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(proposedReportName(c.learner, c.title, someDay()), c.proposed);
  }
}

// The ending is compared without regard to case, and a name with no ending falls back to text.
TEST(ResultsReport, TheNameChoosesTheForm) {
  EXPECT_EQ(reportFormFor("r.csv"), ReportForm::csv);
  EXPECT_EQ(reportFormFor("/tmp/R.CSV"), ReportForm::csv);
  EXPECT_EQ(reportFormFor("r.txt"), ReportForm::text);
  EXPECT_EQ(reportFormFor("results"), ReportForm::text);
}

TEST(ResultsReport, TheTextFormNamesWhatWasSetAsideAndTheCsvFormLeavesItOut) {
  ResultsReport report;
  report.learner.learner = "Anna";
  report.learner.book = "English";
  report.learner.program = programName();
  // The mark's 2 and 3 come out as "2/3", and its time as the local date and hour.
  report.setAside.push_back({{"Unit 1"}, "Verbs", kindName("GF"), KeptMark{someDay(), 2, 3}});
  const std::string text = formatReport(report, ReportForm::text);
  EXPECT_NE(text.find("\nSet aside: the book changed there\n  Unit 1 > Verbs (Gap Fill): 2/3, last checked 2025-03-04 "
                      "12:00\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(formatReport(report, ReportForm::csv).find("Verbs"), std::string::npos);
}

// Every mark that starts a formula, in every column of text a learner or a
// book fills.
TEST(ResultsReport, EveryMarkThatStartsAFormulaIsGuardedInEveryTextColumn) {
  for (const char* mark : {"=", "+", "-", "@"}) {
    SCOPED_TRACE(mark);
    const std::string text = std::string(mark) + "2+3";
    ResultsReport report;
    report.learner.learner = text;
    report.learner.book = text;
    report.learner.program = programName();
    results::ReportedExercise exercise;
    exercise.sections = {text};
    exercise.title = text;
    exercise.kind = "Gap Fill";
    exercise.answers.push_back({"1", text, text, results::Mark::wrong, 0, 1});
    report.learner.exercises.push_back(exercise);
    const std::string written = formatReport(report, ReportForm::csv);
    // Reading the CSV back removes its quoting, so the comparison below sees the cell as a
    // spreadsheet would, with the guarding apostrophe still in front.
    csv::Reader reader(written);
    std::vector<std::string> fields;
    int cells = 0;
    while (reader.next(fields)) {
      for (const std::string& f : fields) {
        // "2+3" marks the cells filled from the test's text; headings and fixed values are passed
        // over.
        if (f.find("2+3") == std::string::npos) continue;
        EXPECT_EQ(f, "'" + text) << written;
        ++cells;
      }
    }
    // Without this count the test would also pass if the cells were missing altogether.
    EXPECT_GE(cells, 6) << "the learner, the book, the sections, the exercise and both answers:\n" << written;
  }
}

}  // namespace
