/*
 * Checks that asking for the kept results of a book that is a named pipe ends at once with status
 * 1, a message on the error stream and nothing on the output stream.
 */
#include "app/results_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns what was written to f. The stream's position is at the end after writing, so it has to
// be rewound first, and c is an int so that a byte 0xFF is not mistaken for EOF.
std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Hashing a named pipe would wait for a writer that never comes.
TEST(ResultsCommand, ANamedPipeForABookIsRefusedAtOnce) {
  std::string pattern = (fs::temp_directory_path() / "orvado-results-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path book = root / "PIPE.BK";
  ASSERT_EQ(::mkfifo(book.c_str(), 0600), 0);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out != nullptr && err != nullptr);
  EXPECT_EQ(printKeptResults(book.c_str(), AnswerStore(root / "state"), out, err), 1);
  EXPECT_EQ(contents(err), "orvado: " + book.string() + ": Unable to open file\n");
  EXPECT_EQ(contents(out), "");
  std::fclose(out);
  std::fclose(err);
  fs::remove_all(root);
}

}  // namespace
