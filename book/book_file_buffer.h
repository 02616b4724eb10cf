// A read-only stream buffer over a book file that keeps the read position
// itself. Reading a book is many small reads and a seek over every
// exercise's data: here a position costs no system call, and a seek that
// lands inside the buffered window only moves a pointer, so the file is
// read in large sequential pieces.
#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <vector>

class BookFileBuffer : public std::streambuf {
 public:
  static constexpr std::size_t windowSize = 64 * 1024;

  // A book kept in memory under `path` (book/memory_books.h) is read from
  // there.
  explicit BookFileBuffer(const char* path);
  ~BookFileBuffer() override;
  BookFileBuffer(const BookFileBuffer&) = delete;
  BookFileBuffer& operator=(const BookFileBuffer&) = delete;

  bool isOpen() const { return fd_ >= 0 || memory_ != nullptr; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  off_type position() const { return windowStart_ + (gptr() - eback()); }

  int fd_ = -1;
  const std::string* memory_ = nullptr;
  off_type size_ = 0;
  off_type windowStart_ = 0;  // file offset of the window's first byte
  std::vector<char> window_;
};
