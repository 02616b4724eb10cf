/*
 * Gives streams a seekable, read-only view of one regular file, backed by a descriptor with a
 * window buffer or by a string already in memory. The constructor settles which one applies, or
 * leaves the reason for failing in problem_. Seeks only choose a position; underflow() does the
 * reading, with pread at that position, so the descriptor's own offset plays no part.
 * windowStart_, filled_, parked_ and the get area together encode the position and have to change
 * in step. The free functions at the end check the size against a limit before they allocate and
 * read.
 */
#include "tv/regular_file_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "tv/memory_files.h"

std::string fileOpenProblem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "it does not exist";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a directory";
    case ENAMETOOLONG:
      return "its name is too long";
    case ELOOP:
      return "its symbolic links go round in a circle";
    default: {
      // The clause follows a file name, so the system's text starts in lower case. The cast to
      // unsigned char matters: tolower is undefined for a negative char.
      std::string text = std::strerror(error);
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

std::string notRegularFileProblem(unsigned mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

RegularFileBuffer::RegularFileBuffer(const char* path) : window_(windowSize) {
  // An empty get area sends the first read to underflow().
  setg(window_.data(), window_.data(), window_.data());
  if (path == nullptr) {
    problem_ = fileOpenProblem(ENOENT);
    return;
  }
  // Memory is asked first, so a name held there never reaches the file system.
  if ((memory_ = fileInMemory(path)) != nullptr) {
    // The whole file is the window; the bytes are only ever read.
    char* bytes = const_cast<char*>(memory_->data());
    // windowStart_ stays 0 and filled_ is the whole size, so showWindowAt() finds every byte
    // without a read.
    size_ = static_cast<off_type>(memory_->size());
    filled_ = size_;
    setg(bytes, bytes, bytes + size_);
    return;
  }
  do {
    // Without O_NONBLOCK opening a named pipe would wait for a writer.
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    problem_ = fileOpenProblem(errno);
    return;
  }
  struct stat info {};
  // The open descriptor is examined, not the path, so the answer is about the very file that will
  // be read.
  if (::fstat(fd_, &info) != 0) {
    problem_ = fileOpenProblem(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem_ = notRegularFileProblem(info.st_mode);
  } else {
    size_ = info.st_size;
    return;
  }
  ::close(fd_);
  // With fd_ back at -1, isOpen() is false and the destructor does not close the descriptor a
  // second time.
  fd_ = -1;
}

RegularFileBuffer::~RegularFileBuffer() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFileBuffer::int_type RegularFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0) return traits_type::eof();  // a file in memory is read whole
  // After a fully read window this is the offset just past it: a window at 0 with 65536 bytes goes
  // on at 65536. After a seek away it is parked_.
  const off_type at = position();
  if (showWindowAt(at)) return traits_type::to_int_type(*gptr());
  ssize_t got;
  do {
    got = ::pread(fd_, window_.data(), window_.size(), at);
  } while (got < 0 && errno == EINTR);
  // Both the end of the file and an error leave the window and the position as they were.
  if (got <= 0) return traits_type::eof();
  windowStart_ = at;
  filled_ = got;
  // position() prefers parked_ while it is not negative, so it must be cleared once the window
  // holds the position again.
  parked_ = -1;
  setg(window_.data(), window_.data(), window_.data() + got);
  return traits_type::to_int_type(*gptr());
}

// The bytes from `at` on are in the window still: reading goes on there.
bool RegularFileBuffer::showWindowAt(off_type at) {
  // The offset just past the window is refused, since there is no byte there to show.
  if (at < windowStart_ || at >= windowStart_ + filled_) return false;
  char* start = memory_ ? eback() : window_.data();
  setg(start, start + (at - windowStart_), start + filled_);
  parked_ = -1;
  return true;
}

RegularFileBuffer::pos_type RegularFileBuffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                       std::ios_base::openmode which) {
  off_type base = 0;
  if (dir == std::ios_base::cur) base = position();
  // With size_ 100, an offset of -10 from the end gives 90; a seek from the beginning keeps base
  // at 0.
  if (dir == std::ios_base::end) base = size_;
  return seekpos(pos_type(base + off), which);
}

RegularFileBuffer::pos_type RegularFileBuffer::seekpos(pos_type pos, std::ios_base::openmode which) {
  const off_type target = pos;
  // The end itself (target == size_) is a valid position. A refused seek changes nothing.
  if (!isOpen() || !(which & std::ios_base::in) || target < 0 || target > size_) {
    return pos_type(off_type(-1));
  }
  // A seek away keeps the window: asking for the size (a seek to the end)
  // and coming back costs no read.
  if (!showWindowAt(target)) {
    if (memory_) {
      setg(eback(), eback() + target, egptr());  // the end of the file in memory
    } else {
      // The emptied get area forces the next read into underflow(), which starts at parked_.
      // windowStart_ and filled_ stay, so a seek back can still use the bytes.
      parked_ = target;
      setg(window_.data(), window_.data(), window_.data());
    }
  }
  return pos;
}

namespace {

// Opens `path` for a read of at most `limit` bytes.
bool openWithin(RegularFileBuffer& file, std::string& problem, FileLimit limit) {
  if (!file.isOpen()) {
    problem = file.problem();
    return false;
  }
  const auto size = static_cast<std::uint64_t>(file.fileSize());
  if (size <= limit.bytes) return true;
  problem = "it is " + describeSize(size) + "; " + limit.what + " is at most " + describeSize(limit.bytes);
  return false;
}

bool readInto(RegularFileBuffer& file, std::size_t count, std::string& content, std::string& problem) {
  try {
    content.assign(count, '\0');
  } catch (const std::bad_alloc&) {
    problem = "there is not enough memory to read it";
    return false;
  }
  // Cuts the string to what really arrived, in case the file ends sooner than its size promised.
  content.resize(static_cast<std::size_t>(file.sgetn(content.data(), static_cast<std::streamsize>(count))));
  return true;
}

}  // namespace

bool readRegularFile(const char* path, std::string& content, std::string& problem, FileLimit limit) {
  RegularFileBuffer file(path);
  return openWithin(file, problem, limit) &&
         readInto(file, static_cast<std::size_t>(file.fileSize()), content, problem);
}

bool readRegularFileStart(const char* path, std::size_t count, std::string& content, std::uint64_t& fileSize,
                          std::string& problem, FileLimit limit) {
  RegularFileBuffer file(path);
  if (!openWithin(file, problem, limit)) return false;
  fileSize = static_cast<std::uint64_t>(file.fileSize());
  // The smaller value is taken in 64 bits before narrowing, so a huge file size is not cut off
  // first.
  return readInto(file, static_cast<std::size_t>(std::min<std::uint64_t>(count, fileSize)), content, problem);
}

std::string describeSize(std::uint64_t bytes) {
  constexpr std::uint64_t kB = 1000, MB = kB * 1000, GB = MB * 1000;
  auto shown = [bytes](std::uint64_t unit, const char* name) {
    char text[32];
    const double value = static_cast<double>(bytes) / static_cast<double>(unit);
    // Units are decimal. 64000000 divides evenly and gives "64 MB", 1500 gives "1.5 kB", and
    // 123456 is above 100 units and gives "123 kB".
    if (bytes % unit == 0 || value >= 100) {
      std::snprintf(text, sizeof text, "%.0f %s", value, name);
    } else {
      std::snprintf(text, sizeof text, "%.1f %s", value, name);
    }
    return std::string(text);
  };
  if (bytes >= GB) return shown(GB, "GB");
  if (bytes >= MB) return shown(MB, "MB");
  if (bytes >= kB) return shown(kB, "kB");
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}
