/*
 * Opens a path, checks what was opened, and only then reads it into a string. Both public readers
 * build a local OpenFile, whose constructor does the opening and checking and whose destructor
 * closes the descriptor. Failures travel as a false result plus a text in `why`, which is left
 * untouched on success.
 */
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

std::string describeNotRegular(unsigned mode) {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

namespace {

// The file open for reading, or -1 with `why` set.
class OpenFile {
 public:
  OpenFile(const std::string& path, FileLimit limit, std::string& why) {
    do {
      // O_NONBLOCK keeps the open from waiting on a pipe, O_NOCTTY keeps a terminal from becoming
      // the controlling one, and O_CLOEXEC keeps the descriptor out of programs started later.
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
      why = std::strerror(errno);
      return;
    }
    struct stat info {};
    // The descriptor is measured, not the path, so the checks hold for the very file that is read
    // even if the name is changed meanwhile.
    if (::fstat(fd_, &info) != 0) {
      why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
      why = describeNotRegular(info.st_mode);
    } else if (static_cast<std::uint64_t>(info.st_size) > limit.bytes) {
      why = "it is " + describeSize(static_cast<std::uint64_t>(info.st_size)) + "; " + limit.what + " is at most " +
            describeSize(limit.bytes);
    } else {
      size_ = static_cast<std::uint64_t>(info.st_size);
      // The accepting branch leaves here; the refusing ones fall through to the close below.
      return;
    }
    ::close(fd_);
    // The -1 makes isOpen false and stops the destructor from closing the descriptor a second
    // time.
    fd_ = -1;
  }
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }

  // Up to `count` bytes from the start; the file may have shrunk or grown
  // since it was measured, and what is there is what counts.
  bool read(std::size_t count, std::string& content, std::string& why) {
    try {
      content.assign(count, '\0');
    } catch (const std::bad_alloc&) {
      why = "there is not enough memory to read it";
      return false;
    }
    std::size_t done = 0;
    while (done < count) {
      // One call may deliver fewer bytes than asked, so the loop continues from `done` until the
      // count is met or the file ends.
      const ssize_t got = ::read(fd_, content.data() + done, count - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        why = std::strerror(errno);
        return false;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes left over when the file ended before `count`.
    content.resize(done);
    return true;
  }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace

bool readRegularFile(const std::string& path, FileLimit limit, std::string& content, std::string& why) {
  OpenFile file(path, limit, why);
  return file.isOpen() && file.read(static_cast<std::size_t>(file.size()), content, why);
}

bool readRegularFileStart(const std::string& path, FileLimit limit, std::size_t count, std::string& content,
                          std::uint64_t& fileSize, std::string& why) {
  OpenFile file(path, limit, why);
  if (!file.isOpen()) return false;
  fileSize = file.size();
  // The minimum is taken in 64 bits, so the buffer is never larger than the file, however large
  // `count` is.
  return file.read(static_cast<std::size_t>(std::min<std::uint64_t>(count, file.size())), content, why);
}

std::string describeSize(std::uint64_t bytes) {
  constexpr std::uint64_t kB = 1000, MB = kB * 1000, GB = MB * 1000;
  char text[32];
  auto shown = [&](std::uint64_t unit, const char* name) {
    const double value = static_cast<double>(bytes) / static_cast<double>(unit);
    // Exact multiples and values from 100 up get no decimal: 64000000 gives "64 MB", 123456 gives
    // "123 kB", but 1500 gives "1.5 kB".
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
