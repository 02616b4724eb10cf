// The three tools refuse files they cannot read the same way: the file's
// name and the reason on standard error, a failing exit status, no waiting
// on a pipe, and never the name of an exception type.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

TEST(ToolRefusals, EveryToolNamesTheFileAndTheReason) {
  const fs::path dir = fs::path(testing::TempDir()) / ("tool-refusals-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // reading it used to wait for a writer
  std::ofstream(dir / "empty.BK").flush();
  const std::string book = ORVADO_BOOK_TOOL, helpc = ORVADO_HELPC_TOOL, hints = ORVADO_HINTS_TOOL;
  const std::string out = (dir / "out").string();
  struct Input {
    std::string path;
    const char* reason;
  } inputs[] = {
      {(dir / "missing").string(), "it does not exist"},
      {(dir / "folder").string(), "it is a directory"},
      {(dir / "pipe").string(), "it is a named pipe, not a file"},
      {"/dev/zero", "it is a device, not a file"},
  };
  for (const Input& in : inputs) {
    const std::string commands[] = {book + " check " + in.path,        book + " build " + in.path + " -o " + out,
                                    book + " dump " + in.path,         book + " import " + in.path + " -o " + out,
                                    helpc + " " + in.path + " " + out, hints + " " + in.path + " " + out,
                                    hints + " --list " + in.path};
    for (const std::string& command : commands) {
      SCOPED_TRACE(command);
      const ToolRun run = runProgram(command, "");
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.output.find(in.path + ": " + in.reason + "\n"), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find("std::"), std::string::npos) << run.output;
      EXPECT_FALSE(fs::exists(out));
    }
  }
  const ToolRun empty = runProgram(book + " dump " + (dir / "empty.BK").string(), "");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.output, (dir / "empty.BK").string() + ": it is empty\n");
  fs::remove_all(dir);
}

}  // namespace
