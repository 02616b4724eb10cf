// The orvado-hints program itself: files in, files out, exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "help/hint_collection.h"

namespace {

// The names are fixed, so a file from an earlier run can still be there when a test starts.
std::string path(const std::string& name) { return testing::TempDir() + "hints_tool_" + name; }

void writeFile(const std::string& name, const std::string& text) { std::ofstream(name, std::ios_base::binary) << text; }

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios_base::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shell splits and interprets the command, so arguments can carry a redirection of its own,
// but a path with a space in it would fall apart. std::system gives a wait status, not an exit
// status, hence the macros. A tool that exits with 1 gives 1 here, and -1 means that the shell did
// not end normally.
int run(const std::string& arguments, const std::string& errors) {
  const std::string command = std::string(ORVADO_HINTS_TOOL) + " " + arguments + " 2>" + errors;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HintsTool, CompilesASourceIntoAHintFileAndListsItBack) {
  const std::string source = path("good.txt"), output = path("good.hnt");
  writeFile(source, "hcOKButton Accept\nhcOpenBook Open a book\n");
  ASSERT_EQ(run(source + " " + output, path("good.err")), 0);
  auto hints = loadHintFile(output.c_str());
  ASSERT_NE(hints, nullptr);
  EXPECT_STREQ(hints->hintText(2022), "Open a book");
  EXPECT_STREQ(hints->hintText(2068), "Accept");

  ASSERT_EQ(run("--list " + output + " >" + path("good.list"), path("good.err")), 0);
  // The listing has hint 2022 before hint 2068, although the source names them the other way
  // round.
  EXPECT_EQ(readFile(path("good.list")),
            "hcOpenBook         Open a book\n"
            "hcOKButton         Accept\n");
}

TEST(HintsTool, BadSourceIsReportedByLineAndWritesNothing) {
  const std::string source = path("bad.txt"), output = path("bad.hnt");
  // An output left by an earlier run would make the last check fail, so it goes first.
  std::remove(output.c_str());
  writeFile(source, "hcOKButton Accept\nhcOpenBok Open\n");
  EXPECT_EQ(run(source + " " + output, path("bad.err")), 1);
  // The misspelt name is on the second line, hence ":2:". The whole error text is compared, so one
  // more message would fail the test.
  EXPECT_EQ(readFile(path("bad.err")), source + ":2: unknown help context name \"hcOpenBok\"\n");
  EXPECT_FALSE(std::ifstream(output).good());
}

TEST(HintsTool, MissingFilesAndForeignFilesAreRefused) {
  EXPECT_EQ(run(path("absent.txt") + " " + path("absent.hnt"), path("absent.err")), 1);
  EXPECT_NE(readFile(path("absent.err")).find("cannot read"), std::string::npos);

  // This file exists and can be opened, so the refusal has to come from its content.
  writeFile(path("foreign.hnt"), "FBHF not hints");
  EXPECT_EQ(run("--list " + path("foreign.hnt"), path("foreign.err")), 1);
  EXPECT_NE(readFile(path("foreign.err")).find("not a readable hint file"), std::string::npos);

  // Wrong usage ends with 2, which keeps it apart from the 1 of a file that is refused.
  EXPECT_EQ(run("only-one-argument", path("usage.err")), 2);
}

}  // namespace
