#include "app/results_report.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Noon on 2025-03-04 in local time, whatever the zone.
int64_t someDay() {
  std::tm local{};
  local.tm_year = 125;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

struct NameCase {
  const char* name;
  std::string learner, title, proposed;
};

TEST(ResultsReport, TheProposedNameIsSafeForAFileAndKeepsItsLetters) {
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
  report.setAside.push_back({{"Unit 1"}, "Verbs", kindName("GF"), KeptMark{someDay(), 2, 3}});
  const std::string text = formatReport(report, ReportForm::text);
  EXPECT_NE(text.find("\nSet aside: the book changed there\n  Unit 1 > Verbs (Gap Fill): 2/3, last checked 2025-03-04 "
                      "12:00\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(formatReport(report, ReportForm::csv).find("Verbs"), std::string::npos);
}

}  // namespace
