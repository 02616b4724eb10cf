// A read-only stream buffer over a regular file that keeps the read position
// itself. A file kept in memory under the name (tv/memory_files.h) is read
// from there. Opening never waits (a named pipe without a writer, a device) and
// refuses anything but a regular file, saying why. Reading a file is many
// small reads and seeks: here a position costs no system call, and a seek
// that lands inside the buffered window only moves a pointer, so the file is
// read in large sequential pieces.
#pragma once

#include <cstdint>
#include <ios>
#include <streambuf>
#include <string>
#include <vector>

class RegularFileBuffer : public std::streambuf {
 public:
  static constexpr std::size_t windowSize = 64 * 1024;

  explicit RegularFileBuffer(const char* path);
  ~RegularFileBuffer() override;
  RegularFileBuffer(const RegularFileBuffer&) = delete;
  RegularFileBuffer& operator=(const RegularFileBuffer&) = delete;

  bool isOpen() const { return fd_ >= 0 || memory_ != nullptr; }
  off_type fileSize() const { return size_; }
  // Why the file is not open, as a clause that follows its name ("it does
  // not exist", "permission denied", ...); empty when it is open.
  const std::string& problem() const { return problem_; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  off_type position() const { return parked_ >= 0 ? parked_ : windowStart_ + (gptr() - eback()); }
  bool showWindowAt(off_type at);

  int fd_ = -1;
  const std::string* memory_ = nullptr;
  off_type size_ = 0;
  off_type windowStart_ = 0;  // file offset of the window's first byte
  off_type filled_ = 0;       // bytes of the file in the window
  off_type parked_ = -1;      // the position, after a seek away from the window
  std::vector<char> window_;
  std::string problem_;
};

// Why opening a file for reading failed with `error` (an errno value), as
// the clause RegularFileBuffer::problem() gives.
std::string fileOpenProblem(int error);
// The clause for something that exists but is not a regular file (mode as
// stat gives it).
std::string notRegularFileProblem(unsigned mode);

// The most a program reads of a kind of file, named for the message.
struct FileLimit {
  std::uint64_t bytes;
  const char* what;  // "a book source"
};

// Reads a whole regular file of at most `limit` bytes into `content`; false
// with the clause in `problem` when it cannot. A larger one is refused by
// its size before anything is read ("it is 80 MB; a book source is at most
// 64 MB"), and a file too large for the memory there is says so.
bool readRegularFile(const char* path, std::string& content, std::string& problem, FileLimit limit);
// The first `count` bytes of such a file (fewer when it is shorter), and the
// size of the whole file.
bool readRegularFileStart(const char* path, std::size_t count, std::string& content, std::uint64_t& fileSize,
                          std::string& problem, FileLimit limit);

// "64 MB", "1.5 kB", "300 bytes": a size as a person reads it.
std::string describeSize(std::uint64_t bytes);
