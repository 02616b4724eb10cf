#include "tv/regular_file_buffer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "book/temp_path.h"
#include "tv/streams.h"

namespace {

class RegularFileBufferTest : public ::testing::Test {
 protected:
  RegularFileBufferTest() {
    // Three and a half windows of a pattern that tells every offset apart.
    for (std::size_t i = 0; i < RegularFileBuffer::windowSize * 7 / 2; ++i) {
      // The i / 251 term keeps the pattern from repeating every 256 bytes: offset 0 gives 0,
      // offset 256 gives 1.
      bytes += static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~RegularFileBufferTest() override { std::remove(path.c_str()); }

  std::string path = uniqueTempPath(".bk");
  std::string bytes;
};

TEST_F(RegularFileBufferTest, ReadsTheFileAcrossWindowsAndSeeks) {
  RegularFileBuffer file(path.c_str());
  ASSERT_TRUE(file.isOpen());
  ipstream in(&file);
  EXPECT_EQ(in.size(), static_cast<std::streamoff>(bytes.size()));
  // Jumps go both ways. Reading 6 bytes at 65530 ends exactly at 65536, the next position, so that
  // seek goes to where the stream already stands.
  const std::streamoff positions[] = {0, 5, 100000, 99990, 65530, 65536, 3, 229370, 131072, 0};
  for (std::streamoff pos : positions) {
    in.seekg(pos);
    std::string got(6, '\0');
    const std::size_t n = std::min<std::size_t>(6, bytes.size() - pos);
    in.readBytes(got.data(), n);
    EXPECT_EQ(got.substr(0, n), bytes.substr(pos, n)) << "at " << pos;
    EXPECT_EQ(in.tellg(), pos + static_cast<std::streamoff>(n));
  }
}

// The streams ask for the size (a seek to the end and back) before most
// reads of a length: the window read before stays, and reading goes on in
// it without reading the file again. Shown here by a file that changes
// under the buffer: the window still holds what was read.
TEST_F(RegularFileBufferTest, AskingTheSizeKeepsTheWindow) {
  RegularFileBuffer file(path.c_str());
  ASSERT_TRUE(file.isOpen());
  ipstream in(&file);
  in.seekg(1000);
  std::string first(4, '\0');
  in.readBytes(first.data(), first.size());
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).write(std::string(8000, 'z').data(), 8000);
  EXPECT_EQ(in.size(), static_cast<std::streamoff>(bytes.size()));
  EXPECT_EQ(in.remaining(), static_cast<std::streamoff>(bytes.size()) - 1004);
  std::string next(4, '\0');
  in.readBytes(next.data(), next.size());
  EXPECT_EQ(next, bytes.substr(1004, 4));
  in.seekg(200000);  // outside the window: read anew
  in.seekg(10);
  in.readBytes(next.data(), next.size());
  EXPECT_EQ(next, "zzzz");
}

TEST_F(RegularFileBufferTest, ReadsEverythingSequentiallyAndStopsAtTheEnd) {
  RegularFileBuffer file(path.c_str());
  ipstream in(&file);
  std::string got(bytes.size(), '\0');
  in.readBytes(got.data(), got.size());
  EXPECT_EQ(got, bytes);
  EXPECT_THROW(in.readByte(), StreamError);
  // The end itself is a valid position, though nothing can be read there; one byte further is
  // refused.
  EXPECT_NO_THROW(in.seekg(static_cast<std::streamoff>(bytes.size())));
  EXPECT_THROW(in.seekg(static_cast<std::streamoff>(bytes.size()) + 1), StreamError);
}

// Each refusal says why, in words that follow the file's name.
TEST_F(RegularFileBufferTest, WhatIsNotARegularFileIsRefusedAtOnceWithItsReason) {
  const std::string pipe = path + ".pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string locked = path + ".locked";
  std::ofstream(locked) << "x";
  ::chmod(locked.c_str(), 0);
  const bool asRoot = ::geteuid() == 0;  // root reads whatever it likes
  // An empty problem means the file must open, as the locked one does for root. The "/below" case
  // uses a regular file as a directory and is reported as missing too.
  struct Case {
    std::string path;
    const char* problem;
  } cases[] = {
      {path + ".missing", "it does not exist"},
      {path + "/below", "it does not exist"},
      {testing::TempDir(), "it is a directory"},
      {pipe, "it is a named pipe, not a file"},  // and no wait for a writer
      {"/dev/null", "it is a device, not a file"},
      {std::string(5000, 'x'), "its name is too long"},
      {locked, asRoot ? "" : "permission denied"},
  };
  for (const Case& c : cases) {
    RegularFileBuffer file(c.path.c_str());
    EXPECT_EQ(file.isOpen(), *c.problem == '\0') << c.problem;
    EXPECT_EQ(file.problem(), c.problem);
  }
  EXPECT_FALSE(RegularFileBuffer(nullptr).isOpen());
  RegularFileBuffer open(path.c_str());
  EXPECT_TRUE(open.isOpen());
  EXPECT_EQ(open.problem(), "");
  EXPECT_EQ(open.fileSize(), static_cast<std::streamoff>(bytes.size()));
  std::remove(pipe.c_str());
  std::remove(locked.c_str());
}

}  // namespace
