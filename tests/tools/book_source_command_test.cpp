// The orvado-book program as a teacher runs it: its words and exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../results/report_samples.h"
#include "results/learner_report_writer.h"
#include "support/tool_run.h"

namespace {

// Runs the orvado-book program with a line of arguments and compares its exit status and the text
// it gives back, so the path from the command line to the printed words is tested as one. A test
// that needs input first writes it to a temporary file and puts the path into the arguments. The
// tests expect status 0 for success, 1 for a faulty book and 2 for wrong use.
ToolRun runTool(const std::string& arguments) { return runProgram(ORVADO_BOOK_TOOL, arguments); }

std::string writeSource(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
  std::ofstream(path) << text;
  return path;
}

TEST(OrvadoBookCommand, CheckAcceptsAValidBook) {
  std::string path = writeSource("tool-valid.book", "# B\n## Gap Fill: G\n- A *b*.\n");
  ToolRun run = runTool("check " + path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, path + ": a valid book of 0 sections, 1 exercise and 1 question\n");
}

TEST(OrvadoBookCommand, CheckRejectsAFaultyBook) {
  std::string path = writeSource("tool-faulty.book", "# B\n## Gap Fill: G\n");
  ToolRun run = runTool("check " + path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, path +
                            ":2:1: error: the exercise has no questions, so the learner would open an empty window\n" +
                            path + ": 1 error\n");
}

TEST(OrvadoBookCommand, WrongUseShowsHowToUseIt) {
  ToolRun run = runTool("frobnicate");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output.rfind("usage: orvado-book check [--strict] SOURCE\n", 0), 0u);
  for (const char* wrong : {"results --take first r.csv", "results --take", "check --take best b.book"})
    EXPECT_EQ(runTool(wrong).status, 2) << wrong;
  EXPECT_EQ(
      runTool("results --take worst r.csv").output.rfind("orvado-book: --take takes last or best, not \"worst\"\n", 0),
      0u);
}

// A learner whose Verbs stand at 1/2 now after an attempt of 2/2: the class
// table takes the last by default, the best when asked.
TEST(OrvadoBookCommand, ResultsTakesTheLastOrTheBestAttempt) {
  results::LearnerReport anna = testreports::report("Anna", {"goes", "sang", "went"});
  // The second attempt is the later one. Verbs add 1/2 or 2/2 to the total, so the expected 2/3
  // and 3/3 leave 1/1 for the rest of the report.
  anna.exercises[0].attempts = {{1739000000, 2, 2}, {1739500000, 1, 2}};
  const std::string report = writeSource("tool-anna.csv", results::reportCsv(anna));
  for (const auto& [option, total] :
       {std::pair<std::string, std::string>{"", "2/3"}, {"--take last ", "2/3"}, {"--take best ", "3/3"}}) {
    SCOPED_TRACE(option);
    ToolRun run = runTool("results " + option + report);
    EXPECT_EQ(run.status, 0) << run.output;
    // The spaces before the total keep 2/3 from matching the end of a longer figure such as 12/3.
    EXPECT_NE(run.output.find("   " + total + " ("), std::string::npos) << run.output;
  }
  EXPECT_NE(runTool("results --take best " + report).output.find("Learners (best scores"), std::string::npos);
}

}  // namespace
