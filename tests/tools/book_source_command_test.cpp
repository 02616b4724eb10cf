// The orvado-book program as a teacher runs it: its words and exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace {

ToolRun runTool(const std::string& arguments) { return runProgram(ORVADO_BOOK_TOOL, arguments); }

std::string writeSource(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + name;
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
}

}  // namespace
