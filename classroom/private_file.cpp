/*
 * Reads a small file whole, replaces one by way of a temporary file, and builds a folder path
 * level by level; failures come back as nullopt or as text, and no state is kept between calls.
 */
#include "classroom/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

std::optional<std::string> readSmallFile(const fs::path& file, std::size_t limit) {
  // O_NOFOLLOW fails when the last part of the path is a link; O_NONBLOCK keeps a FIFO from
  // hanging the open before fstat can reject it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= limit) {
    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // The file may have shrunk since fstat, so only the bytes really read are kept.
    data.resize(done);
    bytes = std::move(data);
  }
  ::close(fd);
  return bytes;
}

std::string replacePrivateFile(const fs::path& file, std::string_view bytes) {
  std::random_device random;
  // Kept in the same folder because rename cannot cross file systems; O_EXCL makes the open fail
  // if the name is already taken.
  const fs::path temporary = file.parent_path() / ("." + file.filename().string() + "." + std::to_string(random()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    else done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return std::strerror(error);
  }
  return {};
}

std::string makePrivateFolder(const fs::path& dir) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    // For /srv/a/b this tries /, /srv, /srv/a and /srv/a/b in turn; levels already there are
    // passed over unchanged.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return partial.string() + ": " + std::strerror(errno);
  }
  struct stat info {};
  if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return dir.string() + ": not a folder";
  return {};
}
