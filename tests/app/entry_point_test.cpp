// The program's command line, run as the real binary from the run
// directory. No test here touches a terminal.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the program with `args`, standard input from /dev/null and standard
// error joined to standard output when `joinErrors`.
Outcome run(const std::string& args, bool joinErrors) {
  const char* dir = std::getenv("ORVADO_RUN_DIR");
  if (!dir) return {};
  const std::string command =
      std::string("'") + dir + "/orvado' " + args + " </dev/null" + (joinErrors ? " 2>&1" : " 2>/dev/null");
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 256> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) o.out.append(buf.data(), n);
  const int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

TEST(EntryPointTest, VersionAndHelpPrintAndSucceed) {
  const Outcome version = run("--version", false);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Orvado 1.0\n");
  const Outcome help = run("--help", false);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: "), std::string::npos);
}

TEST(EntryPointTest, AnUnknownOptionPrintsTheUsageOnStandardErrorAndFails) {
  const Outcome quiet = run("--bogus", false);
  EXPECT_EQ(quiet.status, 2);
  EXPECT_EQ(quiet.out, "");
  const Outcome loud = run("--bogus", true);
  EXPECT_NE(loud.out.find("Usage: "), std::string::npos);
}

// A book source is compiled before the screen is taken: its errors are
// listed as orvado-book check lists them, and nothing is shown or written.
TEST(EntryPointTest, ABookSourceWithErrorsIsListedLikeACheckAndNotShown) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "preview-errors";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "lesson.book").string();
  std::ofstream(source) << "# B\n## Gap Fill: G\n- A *b c*.\n## Multi Choice: M\n- x _\n  ~ a\n  ~ b\n";
  const Outcome o = run("'" + source + "'", true);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, source +
                       ":3:5: warning: the answer \"b c\" cannot be typed: without \"any characters: yes\" a gap"
                       " takes only letters and '\n" +
                       source +
                       ":5:1: error: the question has no correct choice, so nothing the learner picks is right:"
                       " mark the right one with =\n" +
                       source + ": 1 error\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  const Outcome missing = run("'" + (dir / "missing.book").string() + "'", true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "orvado: cannot read " + (dir / "missing.book").string() + ": it does not exist\n");
}

// --results takes a book source as the player takes one: built in memory as
// it is shown (its kept answers are those of the source), its errors listed.
TEST(EntryPointTest, ResultsTakeABookSourceAsThePlayerTakesOne) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("results-source." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "lesson.book").string();
  std::ofstream(source) << "# Lesson\n## Gap Fill: G\n- A *b*.\n";
  ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);  // never the real home
  const Outcome nothingKept = run("--results '" + source + "'", true);
  EXPECT_EQ(nothingKept.status, 0) << nothingKept.out;
  EXPECT_NE(nothingKept.out.find("Book: \"Lesson\""), std::string::npos) << nothingKept.out;

  std::ofstream(source) << "# Lesson\n## Gap Fill: G\n- A *b c*.\n## Multi Choice: M\n- x _\n  ~ a\n";
  const Outcome faulty = run("--results '" + source + "'", true);
  EXPECT_EQ(faulty.status, 1);
  EXPECT_NE(faulty.out.find(source + ": 1 error\n"), std::string::npos) << faulty.out;
  std::filesystem::remove_all(dir);
}

TEST(EntryPointTest, WithoutATerminalItSaysSoAndFails) {
  const Outcome o = run("", true);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("terminal"), std::string::npos) << o.out;
}

}  // namespace
