/*
 * Writes the bytes to a new file in the target's folder and renames it into place, with a guard
 * object that cleans up on every early return. The order matters: the data is flushed and the
 * descriptor closed before the rename, and the folder is flushed after it. Failures up to the
 * rename are returned as the system's error text.
 */
#include "app/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

// Callers build this text in the return statement, before the guard's destructor runs, so its
// close and unlink cannot change the errno reported.
std::string lastError() { return std::strerror(errno); }

// Closes the descriptor and removes the temporary file unless the rename
// made it the real one.
class TemporaryFile {
 public:
  TemporaryFile(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const fs::path& path() const { return path_; }
  bool close() {
    const int fd = fd_;
    // Cleared first, so the destructor does not close the descriptor again even when this close
    // fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void keep() { kept_ = true; }

 private:
  fs::path path_;
  int fd_;
  bool kept_ = false;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = EIO;
      return false;
    }
    // A write may be short: if 4 of 10 bytes went out, the loop goes on with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename is on the disk only once the folder that holds it is.
void syncFolder(const fs::path& dir) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string replaceFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode) {
  // Staying in the same folder keeps both names on one file system, which rename needs.
  const fs::path temporary = fs::path(path).concat(".new-" + std::to_string(::getpid()));
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST) {  // left by an earlier run that stopped half way
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), flags, mode);
  }
  if (fd < 0) return lastError();
  TemporaryFile file(temporary, fd);
  if (!writeAll(file.fd(), bytes)) return lastError();
  if (::fsync(file.fd()) != 0) return lastError();
  if (!file.close()) return lastError();
  if (::rename(temporary.c_str(), path.c_str()) != 0) return lastError();
  file.keep();
  syncFolder(path.parent_path());
  return {};
}
