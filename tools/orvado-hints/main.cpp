// orvado-hints: compiles the hint source into the hint file the status line
// reads, or lists a hint file in the source form.
//
//   orvado-hints SOURCE OUTPUT     compile
//   orvado-hints --list FILE       print FILE's hints
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "help/hint_collection.h"
#include "tools/orvado-hints/hint_source.h"
#include "tv/regular_file_buffer.h"

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

int usage() {
  std::cerr << "usage: orvado-hints SOURCE OUTPUT\n"
               "       orvado-hints --list FILE\n";
  return exitUsage;
}

int fail(const std::string& message) {
  std::cerr << "orvado-hints: " << message << "\n";
  return exitFailure;
}

std::string systemReason() { return std::strerror(errno); }

int compile(const char* sourceName, const char* outputName) {
  std::string source, problem;
  if (!readRegularFile(sourceName, source, problem)) return fail(std::string("cannot read ") + sourceName + ": " + problem);

  std::unique_ptr<THintCollection> hints;
  try {
    hints = compileHintSource(source);
  } catch (const HintSourceError& error) {
    std::cerr << sourceName << ":" << error.line << ": " << error.what() << "\n";
    return exitFailure;
  }

  std::stringbuf bytes(std::ios_base::out | std::ios_base::binary);
  opstream os(&bytes);
  writeHints(os, *hints);

  std::ofstream out(outputName, std::ios_base::binary | std::ios_base::trunc);
  if (!out) return fail(std::string("cannot write ") + outputName + ": " + systemReason());
  out << bytes.str();
  out.close();
  if (!out) {
    std::remove(outputName);
    return fail(std::string("cannot write ") + outputName + ": " + systemReason());
  }
  return 0;
}

int list(const char* fileName) {
  ifpstream file(fileName);
  if (!file.isOpen()) return fail(std::string("cannot read ") + fileName + ": " + file.openProblem());
  try {
    std::cout << listHints(*readHints(file));
  } catch (const StreamError& error) {
    return fail(std::string(fileName) + " is not a readable hint file: " + error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  if (std::strcmp(argv[1], "--list") == 0) return list(argv[2]);
  if (argv[1][0] == '-') return usage();
  return compile(argv[1], argv[2]);
}
