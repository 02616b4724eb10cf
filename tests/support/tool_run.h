// Runs a command-line program the way a user does, from a shell, and keeps
// what it printed and how it ended, for tests of the project's tools.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ToolRun {
  int status = -1;     // exit status, or -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

inline ToolRun runProgram(const std::string& program, const std::string& arguments) {
  ToolRun run;
  const std::string command = program + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 256> chunk;
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
