// The orvado-book program as a teacher runs it: its words and exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

ToolRun runTool(const std::string& arguments) {
  ToolRun run;
  std::string command = std::string(ORVADO_BOOK_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 256> chunk;
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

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
  EXPECT_EQ(run.output, path + ":2:1: error: the exercise has no questions\n" + path + ": 1 error\n");
}

TEST(OrvadoBookCommand, WrongUseShowsHowToUseIt) {
  ToolRun run = runTool("frobnicate");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output.rfind("usage: orvado-book check SOURCE\n", 0), 0u);
}

}  // namespace
