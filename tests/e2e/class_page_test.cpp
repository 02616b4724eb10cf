// The class table's HTML page in a real browser: orvado-book results merges
// learners' reports, and headless Chromium shows the table and draws the
// charts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "results/learner_report_writer.h"

namespace {

namespace fs = std::filesystem;

// A report on three gaps of which the first rightGaps are right. The others hold an answer with
// HTML tags in it, so the page has to show markup typed by a learner as plain text.
results::LearnerReport reportOf(const std::string& learner, int rightGaps) {
  results::LearnerReport r;
  r.learner = learner;
  r.book = "English & more";
  r.build = "b1";
  r.program = "Orvado 1.0";
  r.writtenAt = 1740000000;
  results::ReportedExercise e{"aaaa000000000001", {"Unit 1"}, "Verbs", "Gap Fill", 0, 3, 0, 3, r.writtenAt, {}};
  const char* accepted[] = {"goes", "sing", "went"};
  for (int i = 0; i < 3; ++i) {
    const bool right = i < rightGaps;
    e.answers.push_back({std::to_string(i + 1), right ? accepted[i] : "<b>go</b>", accepted[i],
                         right ? results::Mark::right : results::Mark::wrong, right ? 1 : 0, 1});
    e.score += right ? 1 : 0;
    ++e.questionsChecked;
  }
  r.exercises.push_back(e);
  return r;
}

TEST(ClassPage, RendersInChromiumWithTheTableAndTheCharts) {
  if (std::system("/usr/bin/python3 -c 'import websocket' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-websocket is missing";
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  std::string pattern = (fs::temp_directory_path() / "orvado-class-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name from here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "reports");
  const char* names[] = {"Anna", "Bob", "Cleo", "Dan", "\xC5\x81ucja", "Eve"};
  // i % 4 gives 0, 1, 2, 3, 0, 1 right gaps. The third gap is right only for Dan, so five learners
  // share its wrong answer, the "(5)" looked for below. Each temporary stream closes at the end of
  // its statement, so the files are complete before the merge.
  for (int i = 0; i < 6; ++i)
    std::ofstream(dir / "reports" / ("r" + std::to_string(i) + ".csv"), std::ios::binary)
        << results::reportCsv(reportOf(names[i], i % 4));
  const fs::path page = dir / "class.html";
  const std::string merge = std::string(ORVADO_BOOK_PATH) + " results " + (dir / "reports").string() + " -o " +
                            page.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(merge.c_str()), 0);
  // The single quotes keep the shell from acting on the ampersand, the angle brackets and the
  // double quotes.
  const std::string check = "/usr/bin/python3 " + std::string(ORVADO_SOURCE_DIR_PATH) +
                            "/tests/e2e/class_page_check.py " + page.string() +
                            " 'Class results: English & more' '\xC5\x81ucja' 'Learners' " +
                            "'Most frequent wrong answers' '\"<b>go</b>\" (5)'";
  const int status = std::system(check.c_str());
  // system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit. The
  // script's code 77 counts as a skip.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no browser";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  fs::remove_all(dir);
}

}  // namespace
