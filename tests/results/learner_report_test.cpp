/*
 * Takes reports built in memory by testreports::report through reportCsv and back through
 * readLearnerReport, and compares what returns with what was written. Other checks search the CSV
 * and the text of reportText for exact pieces, so column order and wording are fixed here too.
 * Damage is made by replacing a piece of a good CSV, after which the reader must name the problem.
 * One test hands the CSV to Python, a reader that shares no code with the writer.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "report_samples.h"
#include "results/learner_report_reader.h"
#include "results/learner_report_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(LearnerReport, WhatThePlayerWritesReadsBackExerciseForExercise) {
  // The accepted answers are goes, sing and went, so "=sang" makes the second gap wrong and the
  // first exercise scores 1 of 2; its leading = also brings the formula guard into play.
  results::LearnerReport written = testreports::report("\xC5\x81ucja", {"goes", "=sang", "went"});
  written.exercises[0].sections = {"Unit 1", "Present"};
  const results::ReadReport read = results::readLearnerReport(results::reportCsv(written));
  ASSERT_TRUE(read.usable);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front().text;
  const results::LearnerReport& r = read.report;
  EXPECT_EQ(r.learner, "\xC5\x81ucja");
  EXPECT_EQ(r.book, "English");
  EXPECT_EQ(r.build, "b1");
  EXPECT_EQ(r.program, "Orvado 1.0");
  EXPECT_EQ(r.writtenAt, written.writtenAt / 60 * 60) << "to the minute";
  ASSERT_EQ(r.exercises.size(), 2u);
  EXPECT_EQ(r.exercises[0].sections, written.exercises[0].sections);
  EXPECT_EQ(r.exercises[0].score, 1);
  EXPECT_EQ(r.exercises[0].answers[1].learnersAnswer, "=sang") << "the formula guard comes off";
  EXPECT_EQ(r.exercises[0].answers[1].mark, results::Mark::wrong);
  EXPECT_EQ(r.exercises[1].id, "bbbb000000000002");
}

TEST(LearnerReport, TotalsStandForEachSectionAndTheBookAndTheTextSaysHowManyWereChecked) {
  results::LearnerReport r = testreports::report("Anna", {"goes", "?", "went"});
  // Choices moves to a section of its own so that the section rows differ from the book row: 1 of
  // 2 and 1 of 1 add up to 2 of 3. The unchecked ? counts as a question but not as a checked one.
  r.exercises[1].sections = {"Unit 2"};
  const std::string csv = results::reportCsv(r);
  // The leading line break ties the match to the start of a row; the four numbers are score,
  // maximum, questions checked and questions.
  EXPECT_NE(csv.find("\r\nsection,Anna,English,Unit 1,,,,,,1,2,1,2,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nsection,Anna,English,Unit 2,,,,,,1,1,1,1,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nbook,Anna,English,,,,,,,2,3,2,3,"), std::string::npos) << csv;
  const std::string text = results::reportText(r);
  EXPECT_NE(text.find("Unit 1 > Verbs (Gap Fill)\n  Mark: 1/2, 1 of 2 questions checked, last checked "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    2  not checked \"?\", accepted \"sing\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  The book: 2/3, 2 of 3 questions checked\n"), std::string::npos) << text;
  EXPECT_NE(text.find(results::checkedAnswersRule), std::string::npos);
}

// Every Mark all kept is an attempt row after its exercise, read back in
// order; the text lists them with the best.
TEST(LearnerReport, AttemptsFollowTheirExerciseAndReadBack) {
  results::LearnerReport r = testreports::report("Anna", {"goes", "sang", "went"});
  r.exercises[0].attempts = {{1739000000, 0, 2}, {1739500000, 2, 2}, {1739900000, 1, 2}};
  const std::string csv = results::reportCsv(r);
  const std::string row = "\r\nattempt,Anna,English,Unit 1,Verbs,aaaa000000000001,Gap Fill,,,2,2,,,,," +
                          results::localTimeText(1739500000) + ",,\r\n";
  EXPECT_NE(csv.find(row), std::string::npos) << csv;
  EXPECT_LT(csv.find("\r\nexercise,Anna,English,Unit 1,Verbs"), csv.find("\r\nattempt,"));
  EXPECT_LT(csv.find("\r\nattempt,"), csv.find("\r\nanswer,Anna,English,Unit 1,Verbs"));
  const results::ReadReport read = results::readLearnerReport(csv);
  ASSERT_TRUE(read.problems.empty()) << read.problems.front().text;
  ASSERT_EQ(read.report.exercises[0].attempts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const results::ReportedAttempt& a = read.report.exercises[0].attempts[i];
    // The CSV keeps times to the minute: 1739500000 comes back as 1739499960, 40 seconds earlier.
    EXPECT_EQ(a.at, r.exercises[0].attempts[i].at / 60 * 60);
    EXPECT_EQ(a.score, r.exercises[0].attempts[i].score);
    EXPECT_EQ(a.outOf, 2);
  }
  EXPECT_TRUE(read.report.exercises[1].attempts.empty());
  const std::string text = results::reportText(r);
  EXPECT_NE(
      text.find("  Attempts: " + results::localTimeText(1739000000) + " 0/2, " + results::localTimeText(1739500000) +
                " 2/2 (best), " + results::localTimeText(1739900000) + " 1/2\n"),
      std::string::npos)
      << text;

  // Try again emptied it: nothing checked, the attempts stay.
  for (results::ReportedAnswer& a : r.exercises[0].answers) a = {a.ref, "", a.acceptedAnswer, {}, 0, 1};
  // The totals are fields beside the answers, not computed from them, so they have to be emptied
  // here as well.
  r.exercises[0].score = r.exercises[0].questionsChecked = 0;
  r.exercises[0].checkedAt = 0;
  EXPECT_NE(
      results::reportText(r).find("Verbs (Gap Fill)\n  Mark: no answer checked since the last attempt\n  Attempts:"),
      std::string::npos);
  const results::ReadReport again = results::readLearnerReport(results::reportCsv(r));
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.report.exercises[0].attempts.size(), 3u);

  std::string damaged = csv;
  // Both the score, 3 of 2, and the time, "soon", are wrong in the new row, yet one problem is
  // expected for it, naming the score. The row was the second of three attempts, so two are left.
  damaged.replace(damaged.find(row), row.size(),
                  "\r\nattempt,Anna,English,Unit 1,Verbs,aaaa000000000001,Gap Fill,,,3,2,,,,,soon,,\r\n");
  const results::ReadReport bad = results::readLearnerReport(damaged);
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_NE(bad.problems[0].text.find("score"), std::string::npos) << bad.problems[0].text;
  EXPECT_EQ(bad.report.exercises[0].attempts.size(), 2u);
}

// RFC 4180 as a spreadsheet reads it: Python's csv module gets every field
// back, and formulas stay text.
TEST(LearnerReport, TheCsvFormReadsBackWithPythonsCsvModule) {
  results::LearnerReport r = testreports::report("=cmd|' /C calc'!A0", {"goes", "a, \"b\"\nc", "went"});
  const std::string csv = results::reportCsv(r);
  if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  const fs::path file = fs::temp_directory_path() / ("orvado-report-" + std::to_string(::getpid()) + ".csv");
  // The temporary stream closes at the end of the statement, so the file is complete before Python
  // opens it; binary mode keeps the line ends as they were written.
  std::ofstream(file, std::ios::binary) << csv;
  // Python does not know the guard, so the learner's name is expected with its apostrophe still
  // on. The answer picked is the second answer row, gap 2: wrong, 0 of 1, with the comma, quotes
  // and line break of its text intact.
  const std::string script =
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
      "assert rows[0][:3] == ['Row', 'Learner', 'Book'] and len(rows[0]) == 18, rows[0]\n"
      "assert all(len(r) == 18 for r in rows), rows\n"
      "assert rows[1][1] == \"'=cmd|' /C calc'!A0\", rows[1]\n"
      "answer = [r for r in rows if r[0] == 'answer'][1]\n"
      "assert answer[7:11] == ['2', 'wrong', '0', '1'] and answer[13] == 'a, \"b\"\\nc', answer\n";
  const fs::path scriptFile = fs::path(file).replace_extension(".py");
  std::ofstream(scriptFile) << script;
  // A failed assert ends Python with a nonzero status. EXPECT lets the test go on, so the files
  // are removed after a failure as well.
  EXPECT_EQ(std::system(("python3 " + scriptFile.string() + " " + file.string()).c_str()), 0) << csv;
  fs::remove(file);
  fs::remove(scriptFile);
}

struct DamageCase {
  const char* name;
  std::string from, to;  // replaced in the report's text
  std::string problem;
};

TEST(LearnerReport, ADamagedLineIsNamedByItsNumberAndLeftOut) {
  const std::string good = results::reportCsv(testreports::report("Anna", {"goes", "sang", "went"}));
  const DamageCase cases[] = {
      {"a field too few", ",Unit 1,Choices,", ",Unit 1Choices,", "fields"},
      {"a score that is no number", "answer,Anna,English,Unit 1,Verbs,aaaa000000000001,Gap Fill,1,right,1,",
       "answer,Anna,English,Unit 1,Verbs,aaaa000000000001,Gap Fill,1,right,one,", "score"},
      {"a mark of no kind", ",1,right,", ",1,fine,", "mark"},
      {"another learner inside", "answer,Anna,English,Unit 1,Choices", "answer,Bob,English,Unit 1,Choices",
       "another learner"},
  };
  // A damaged exercise row takes its answer rows with it.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    // Only the first place where the piece occurs is changed. Were it absent, the report would
    // stay whole and the case would test nothing, hence the assertion before the replacement.
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const results::ReadReport read = results::readLearnerReport(text);
    EXPECT_TRUE(read.usable);
    ASSERT_FALSE(read.problems.empty());
    EXPECT_GT(read.problems[0].line, 2u);
    EXPECT_NE(read.problems[0].text.find(c.problem), std::string::npos) << read.problems[0].text;
  }
  // Unlike a report with a damaged row, a text without the expected header is refused as a whole.
  EXPECT_FALSE(results::readLearnerReport("Book,Sections,Exercise\r\n").usable) << "the first version's form";
  EXPECT_FALSE(results::readLearnerReport("").usable);
}

}  // namespace
