/*
 * Feeds a stream from one window of bytes, which is either a whole book held in memory or a piece
 * of a regular file. underflow fills the window from the file at the current position. seekoff
 * makes every seek absolute for seekpos, which moves the read pointer or empties the window and
 * leaves the reading to the next underflow. windowStart_ is the file offset of the window's first
 * byte, so it must change together with the window.
 */
#include "book/book_file_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "book/memory_books.h"

BookFileBuffer::BookFileBuffer(const char* path) : window_(windowSize) {
  if (path == nullptr) return;
  if ((memory_ = bookInMemory(path)) != nullptr) {
    // The whole book is the window; the bytes are only ever read.
    char* bytes = const_cast<char*>(memory_->data());
    size_ = static_cast<off_type>(memory_->size());
    setg(bytes, bytes, bytes + size_);
    return;
  }
  do {
    // Without O_NONBLOCK opening a named pipe would wait for a writer.
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd_ < 0 && errno == EINTR);
  struct stat info {};
  if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd_);
    // Marks the file as not open, and keeps the destructor from closing the descriptor again.
    fd_ = -1;
  }
  if (fd_ >= 0) size_ = info.st_size;
  // An empty window makes the first read go through underflow.
  setg(window_.data(), window_.data(), window_.data());
}

BookFileBuffer::~BookFileBuffer() {
  if (fd_ >= 0) ::close(fd_);
}

BookFileBuffer::int_type BookFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0) return traits_type::eof();  // a book in memory is read whole
  const off_type at = position();
  ssize_t got;
  do {
    got = ::pread(fd_, window_.data(), window_.size(), at);
  } while (got < 0 && errno == EINTR);
  // End of file and a read error both end the stream here, with the window left as it was.
  if (got <= 0) return traits_type::eof();
  windowStart_ = at;
  setg(window_.data(), window_.data(), window_.data() + got);
  return traits_type::to_int_type(*gptr());
}

BookFileBuffer::pos_type BookFileBuffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                 std::ios_base::openmode which) {
  off_type base = 0;
  if (dir == std::ios_base::cur) base = position();
  if (dir == std::ios_base::end) base = size_;
  return seekpos(pos_type(base + off), which);
}

BookFileBuffer::pos_type BookFileBuffer::seekpos(pos_type pos, std::ios_base::openmode which) {
  const off_type target = pos;
  // The end itself is a valid target, so a seek to size_ works.
  if (!isOpen() || !(which & std::ios_base::in) || target < 0 || target > size_) {
    return pos_type(off_type(-1));
  }
  const off_type buffered = egptr() - eback();
  // With windowStart_ 4096 and 1000 bytes buffered, targets 4096 to 5096 need no new read; 5096
  // leaves nothing to take, so the next read refills.
  if (target >= windowStart_ && target <= windowStart_ + buffered) {
    setg(eback(), eback() + (target - windowStart_), egptr());
  } else {
    windowStart_ = target;
    setg(window_.data(), window_.data(), window_.data());
  }
  return pos;
}
