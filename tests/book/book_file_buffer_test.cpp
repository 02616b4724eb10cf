/*
 * Checks a stream buffer that reads a book file through a window of fixed size, used here
 * underneath an ipstream. The fixture writes a patterned file longer than three windows, so that
 * seeks and long reads have to reload the window. Paths that are not plain files must leave the
 * buffer closed.
 */
#include "book/book_file_buffer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "temp_path.h"
#include "tv/streams.h"

namespace {

class BookFileBufferTest : public ::testing::Test {
 protected:
  BookFileBufferTest() {
    // Three and a half windows of a pattern that tells every offset apart.
    for (std::size_t i = 0; i < BookFileBuffer::windowSize * 7 / 2; ++i) {
      // i * 7 alone repeats every 256 bytes, so a window loaded from a wrong multiple of 256 would
      // look right; i / 251 shifts the pattern to expose that.
      bytes += static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~BookFileBufferTest() override { std::remove(path.c_str()); }

  std::string path = uniqueTempPath(".bk");
  std::string bytes;
};

TEST_F(BookFileBufferTest, ReadsTheFileAcrossWindowsAndSeeks) {
  BookFileBuffer file(path.c_str());
  ASSERT_TRUE(file.isOpen());
  ipstream in(&file);
  EXPECT_EQ(in.size(), static_cast<std::streamoff>(bytes.size()));
  // The jumps go forwards and backwards and include reads on both sides of 65536: 65530 to 65535,
  // then 65536 onwards.
  const std::streamoff positions[] = {0, 5, 100000, 99990, 65530, 65536, 3, 229370, 131072, 0};
  for (std::streamoff pos : positions) {
    in.seekg(pos);
    std::string got(6, '\0');
    // Near the end fewer than six bytes may be left, and asking for more would throw.
    const std::size_t n = std::min<std::size_t>(6, bytes.size() - pos);
    in.readBytes(got.data(), n);
    EXPECT_EQ(got.substr(0, n), bytes.substr(pos, n)) << "at " << pos;
    EXPECT_EQ(in.tellg(), pos + static_cast<std::streamoff>(n));
  }
}

TEST_F(BookFileBufferTest, ReadsEverythingSequentiallyAndStopsAtTheEnd) {
  BookFileBuffer file(path.c_str());
  ipstream in(&file);
  std::string got(bytes.size(), '\0');
  in.readBytes(got.data(), got.size());
  EXPECT_EQ(got, bytes);
  EXPECT_THROW(in.readByte(), StreamError);
  // The position just after the last byte is valid; one further is not.
  EXPECT_NO_THROW(in.seekg(static_cast<std::streamoff>(bytes.size())));
  EXPECT_THROW(in.seekg(static_cast<std::streamoff>(bytes.size()) + 1), StreamError);
}

TEST_F(BookFileBufferTest, MissingFilesAndDirectoriesAreNotOpen) {
  EXPECT_FALSE(BookFileBuffer((path + ".missing").c_str()).isOpen());
  // Linux lets a directory be opened for reading, so a successful open alone does not prove there
  // is a file to read.
  EXPECT_FALSE(BookFileBuffer(testing::TempDir().c_str()).isOpen());
  EXPECT_FALSE(BookFileBuffer(nullptr).isOpen());
}

TEST_F(BookFileBufferTest, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  const std::string pipe = path + ".pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(BookFileBuffer(pipe.c_str()).isOpen());
  std::remove(pipe.c_str());
}

}  // namespace
