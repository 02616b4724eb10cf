#include "tools/common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tv/regular_file_buffer.h"

namespace toolfiles {
namespace {

// Why writing failed, as a clause that follows the file's name.
std::string systemReason() {
  if (errno == ENOENT || errno == ENOTDIR) return "its directory does not exist";
  if (errno == ENOSPC) return "the disk is full";
  return fileOpenProblem(errno);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The temporary file beside `output`, so that the rename stays on one
// file system.
std::string temporaryBeside(const std::string& output, int attempt) {
  const std::size_t slash = output.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : output.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  return dir + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool outputAllowed(const std::string& output, const std::vector<std::string>& inputs, std::string& why) {
  struct stat target {};
  if (::stat(output.c_str(), &target) != 0) return true;  // a new file; any other fault shows when writing
  if (!S_ISREG(target.st_mode)) {
    why = notRegularFileProblem(target.st_mode);
    return false;
  }
  for (const std::string& input : inputs) {
    struct stat source {};
    if (::stat(input.c_str(), &source) == 0 && sameFile(source, target)) {
      why = "it is the input file " + input + "; name another file for the output";
      return false;
    }
  }
  return true;
}

namespace {

// A new file beside `output`, no other program's: its descriptor, or -1
// with `why` said.
int createTemporary(const std::string& output, std::string& temporary, std::string& why) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = temporaryBeside(output, attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) why = systemReason();
  return fd;
}

}  // namespace

bool replaceFile(const std::string& output, const std::string& bytes, std::string& why) {
  std::string temporary;
  const int fd = createTemporary(output, temporary, why);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!written) why = systemReason();
  if (::close(fd) != 0 && written) {
    why = systemReason();
    written = false;
  }
  if (written && ::rename(temporary.c_str(), output.c_str()) != 0) {
    why = systemReason();
    written = false;
  }
  if (!written) ::unlink(temporary.c_str());
  return written;
}

ReplacementFile::~ReplacementFile() {
  if (temporary_.empty()) return;
  file_.close();
  ::unlink(temporary_.c_str());
}

bool ReplacementFile::open(const std::string& output, std::string& why) {
  std::string temporary;
  const int fd = createTemporary(output, temporary, why);
  if (fd < 0) return false;
  ::close(fd);
  output_ = output;
  temporary_ = temporary;
  if (file_.open(temporary_, std::ios::in | std::ios::out | std::ios::binary)) return true;
  why = systemReason();
  return false;
}

bool ReplacementFile::commit(std::string& why) {
  const bool flushed = file_.close() != nullptr;
  const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  bool written = flushed && fd >= 0 && ::fsync(fd) == 0;
  if (!written) why = systemReason();
  if (fd >= 0) ::close(fd);
  if (written && ::rename(temporary_.c_str(), output_.c_str()) != 0) {
    why = systemReason();
    written = false;
  }
  if (written) temporary_.clear();
  return written;
}

}  // namespace toolfiles
