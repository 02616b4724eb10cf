#include "app/results_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

ResultsReport sampleReport() {
  ResultsReport report;
  report.bookTitle = "English \x82tudes";  // code page 437: é
  report.bookFile = "ENGLISH.BK";
  report.writtenAt = 0;
  report.exercises.push_back(MarkedExercise{159,
                                            {"Verb tenses", "Present"},
                                            "Routines, \"now\"",
                                            1,
                                            3,
                                            0,
                                            {{"1", "=goes", "go, went"}, {"2.2", "", "line\nbreak"}}});
  report.exercises.push_back(MarkedExercise{300, {}, "All right", 2, 2, 0, {}});
  return report;
}

TEST(ResultsReport, TheTextFormNamesEachExerciseItsMarkAndItsWrongAnswers) {
  const std::string text = reportText(sampleReport());
  EXPECT_EQ(text.rfind("Results for \"English \xC3\xA9tudes\"\nBook: ENGLISH.BK\nWritten ", 0), 0u) << text;
  EXPECT_NE(text.find("\nVerb tenses > Present > Routines, \"now\"\n  Mark for exercise: 1/3, marked "),
            std::string::npos);
  EXPECT_NE(text.find("  Wrong answers:\n    1    typed \"=goes\", accepted \"go, went\"\n    2.2  typed \"\", "
                      "accepted \"line break\"\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nAll right\n  Mark for exercise: 2/2"), std::string::npos);
}

// A book in another code page: its titles and the answers typed into it are
// that page's bytes, and come out as its letters in both forms.
TEST(ResultsReport, TextsOfABookInAnotherCodePageComeOutInItsLetters) {
  ResultsReport report;
  report.codePage = codec::findCodePage(852);
  report.bookTitle = "J\xA9zyk polski";  // Język
  report.bookFile = "POLSKI.BK";
  report.exercises.push_back(MarkedExercise{40,
                                            {"Zwierz\xA9ta"},
                                            "\x9D\xA2"
                                            "d\xAB",
                                            0,
                                            1,
                                            0,
                                            {{"1", "\xBD\xA2\x88w", "\xBE\xA2\x88w"}}});
  const std::string text = reportText(report);
  EXPECT_EQ(text.rfind("Results for \"J\u0119zyk polski\"\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nZwierz\u0119ta > \u0141\u00F3d\u017A\n"), std::string::npos) << text;
  EXPECT_NE(text.find("typed \"\u017B\u00F3\u0142w\", accepted \"\u017C\u00F3\u0142w\""), std::string::npos) << text;
  EXPECT_NE(reportCsv(report).find("J\u0119zyk polski,Zwierz\u0119ta,\u0141\u00F3d\u017A,0,1,"), std::string::npos);
}

TEST(ResultsReport, TheNameChoosesTheFormAndADatedTextNameIsProposed) {
  EXPECT_EQ(reportFormFor("r.csv"), ReportForm::csv);
  EXPECT_EQ(reportFormFor("/tmp/R.CSV"), ReportForm::csv);
  EXPECT_EQ(reportFormFor("r.txt"), ReportForm::text);
  EXPECT_EQ(reportFormFor("results"), ReportForm::text);
  const std::string name = proposedReportName(86400 * 365);
  EXPECT_EQ(name.size(), std::string("results-YYYY-MM-DD.txt").size());
  EXPECT_EQ(name.rfind("results-1971-01-0", 0), 0u) << name;
}

// RFC 4180 as a spreadsheet reads it: Python's csv module gets every field
// back, quotes, commas and line breaks included, and formulas stay text.
TEST(ResultsReport, TheCsvFormReadsBackFieldForFieldWithPythonsCsvModule) {
  const std::string csv = reportCsv(sampleReport());
  EXPECT_EQ(csv.rfind("Book,Sections,Exercise,Score,Out of,Marked,Wrong answers\r\n", 0), 0u);
  if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  const fs::path file = fs::temp_directory_path() / ("orvado-results-" + std::to_string(::getpid()) + ".csv");
  std::ofstream(file, std::ios::binary) << csv;
  const std::string script =
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
      "assert len(rows) == 3, rows\n"
      "assert rows[1][:5] == ['English \\u00e9tudes', 'Verb tenses > Present', 'Routines, \"now\"', '1', '3'], rows\n"
      "assert rows[1][6] == '1: \"=goes\", accepted \"go, went\"\\n2.2: \"\", accepted \"line break\"', rows[1][6]\n"
      "assert rows[2][2:5] == ['All right', '2', '2'] and rows[2][6] == '', rows\n";
  const fs::path scriptFile = fs::path(file).replace_extension(".py");
  std::ofstream(scriptFile) << script;
  EXPECT_EQ(std::system(("python3 " + scriptFile.string() + " " + file.string()).c_str()), 0) << csv;
  fs::remove(file);
  fs::remove(scriptFile);
}

TEST(ResultsReport, ACellThatLooksLikeAFormulaStaysText) {
  ResultsReport report;
  report.bookTitle = "=SUM(A1)";
  report.exercises.push_back(MarkedExercise{1, {"+x"}, "@y", 0, 1, 0, {}});
  const std::string csv = reportCsv(report);
  EXPECT_NE(csv.find("\r\n'=SUM(A1),'+x,'@y,0,1,"), std::string::npos) << csv;
}

}  // namespace
