/*
 * Makes a temporary folder holding things that are not books, hands each path to printKeptResults
 * and checks the return value 1, the exact message on the error stream and an empty output stream.
 */
#include "app/results_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(std::FILE* f) {
  // The command leaves the stream positioned after what it wrote, so reading has to start again
  // from the front.
  std::rewind(f);
  std::string text;
  // c is an int so that EOF stays distinct from a byte 0xFF.
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Each refusal gives the reason the player gives; a named pipe is refused at
// once (hashing it would wait for a writer that never comes).
TEST(ResultsCommand, WhatIsNotABookIsRefusedWithTheReason) {
  std::string pattern = (fs::temp_directory_path() / "orvado-results-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so pattern is the folder's path only
  // after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  ASSERT_EQ(::mkfifo((root / "PIPE.BK").c_str(), 0600), 0);
  fs::create_directory(root / "FOLDER.BK");
  // The first four bytes, "some", read as a little-endian long are 0x656D6F73, the 1701670771 in
  // the expected message.
  std::ofstream(root / "NOTES.BK") << "some notes\n";
  struct Case {
    fs::path book;
    const char* reason;
  };
  const Case cases[] = {
      {root / "PIPE.BK", "it is a named pipe, not a file"},
      {root / "FOLDER.BK", "it is a directory"},
      {"/dev/null", "it is a device, not a file"},
      {root / "NOTES.BK", "it is not a book: its length field says 1701670771, the file has 11 bytes"},
      {root / "MISSING.BK", "it does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book.string());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out != nullptr && err != nullptr);
    EXPECT_EQ(printKeptResults(c.book.c_str(), AnswerStore(root / "state"), out, err), 1);
    EXPECT_EQ(contents(err), "orvado: " + c.book.string() + ": Unable to open file: " + c.reason + "\n");
    EXPECT_EQ(contents(out), "");
    std::fclose(out);
    std::fclose(err);
  }
  fs::remove_all(root);
}

}  // namespace
