/*
 * Replaces a file in steps: resolveTarget settles which file is meant, stale temporaries go, the
 * contents are written without a name or, failing that, under a temporary one, and a rename puts
 * them in place. Problems travel as text in `why`, where empty means none. Most of that text comes
 * from errno, so it is taken before any clean-up call can change errno.
 */
#include "tv/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporaryMark = ".new-";

// Why writing failed, as a clause that follows the file's name.
std::string writeProblem(int error) {
  if (error == ENOENT || error == ENOTDIR) return "its folder does not exist";
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  if (error == EROFS) return "it is on a disk that cannot be written";
  return fileOpenProblem(error);
}

std::string lastProblem() { return writeProblem(errno); }

// What is replaced, and how it was: its permissions carry over.
struct Target {
  // For a link this is the file it points to, so the rename replaces that file and not the link.
  fs::path path;
  std::optional<mode_t> permissions;  // none for a new file
};

std::string linkProblem(const struct stat& pointedTo) {
  if (!S_ISREG(pointedTo.st_mode)) return "it is a link to something that is not a file";
  return "it is a link to a file that is not yours";
}

// The file a save of `path` replaces, or why none may be.
bool resolveTarget(const fs::path& path, Target& target, std::string& why) {
  target.path = path;
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and hide that there is one.
  if (::lstat(path.c_str(), &info) != 0) {
    // Nothing there yet, which is fine for a new file. A missing folder gives the same error and
    // is reported when the temporary is opened.
    if (errno == ENOENT) return true;
    why = lastProblem();
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
      why = errno == ENOENT ? "it is a link to a file that does not exist" : lastProblem();
      return false;
    }
    target.path = resolved;
    std::free(resolved);
    // From here `info` describes the file behind the link, so the checks and the permissions below
    // are about that file.
    if (::stat(target.path.c_str(), &info) != 0) {
      why = lastProblem();
      return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
      why = linkProblem(info);
      return false;
    }
  } else if (!S_ISREG(info.st_mode)) {
    why = notRegularFileProblem(info.st_mode);
    return false;
  }
  target.permissions = info.st_mode & 07777;
  return true;
}

fs::path folderOf(const fs::path& file) {
  // A bare name such as "notes.txt" has an empty parent, which cannot be opened; "." stands for
  // the same folder.
  const fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// The program that named a temporary, when the name is one.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view prefix) {
  // With the prefix "notes.txt.new-", the name "notes.txt.new-4321" gives 4321, while the bare
  // prefix or an ending such as "43a" gives none.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  // Nine digits reach 999999999 at most, which fits a 32-bit number, so the sum below cannot
  // overflow.
  if (digits.size() > 9) return std::nullopt;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Signal 0 sends nothing and merely checks. A refusal for lack of permission still means the
// process exists, so ESRCH alone counts as gone.
bool stillRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

struct FolderCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Removes what saves of `target` by programs no longer running left behind.
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + std::string(temporaryMark);
  const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folderOf(target).c_str()));
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::optional<pid_t> owner = temporaryOwner(entry->d_name, prefix);
    // A leftover with this process's own number is dealt with when the new temporary is named or
    // created.
    if (!owner || *owner == ::getpid() || stillRuns(*owner)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered; what it took is cut off the front and the rest is
    // offered again.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so one is supplied for lastProblem to read.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The contents on the disk in a file of its own, with the permissions it is to have.
bool fillAndFlush(int fd, const AtomicFill& fill, const Target& target, std::string& why) {
  why = fill(fd);
  if (!why.empty()) return false;
  // The permissions are set explicitly because the mode given to open is reduced by the umask.
  // This comes before fsync so that they are flushed along with the contents.
  if ((!target.permissions || ::fchmod(fd, *target.permissions) == 0) && ::fsync(fd) == 0) return true;
  why = lastProblem();
  return false;
}

// The rename is on the disk only once the folder that holds it is.
void syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No error is passed on: the rename has already happened, and the caller's new file is in place.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Forgets the descriptor before closing, so the destructor does not close it again, and reports
  // the result, since a write error can surface as late as here.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Gives `temporary` the name it may be renamed from; a name left by an
// earlier run of the same process number goes first.
bool nameUnnamed(int fd, const fs::path& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The /proc entry is a link to the open file. Without AT_SYMLINK_FOLLOW the call would try to
    // link the entry itself.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST || ::unlink(temporary.c_str()) != 0) return false;
  }
  return false;
}

enum class Unnamed { written, unsupported, failed };

// The unnamed way; `unsupported` when the file system (or a missing /proc)
// does not allow it and nothing was named.
Unnamed writeUnnamed(const Target& target, const fs::path& temporary, const AtomicFill& fill, mode_t mode,
                     std::string& why) {
  Descriptor file(::open(folderOf(target.path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  if (file.get() < 0) {
    // Kernels that do not know O_TMPFILE see an attempt to open a folder for writing, hence
    // EISDIR.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Unnamed::unsupported;
    why = lastProblem();
    return Unnamed::failed;
  }
  // Nothing to remove on failure: a file without a name vanishes when its descriptor is closed.
  if (!fillAndFlush(file.get(), fill, target, why)) return Unnamed::failed;
  if (!nameUnnamed(file.get(), temporary)) {
    // `fill` has already run by now and runs again in writeNamed on a new file, so it must be able
    // to produce its contents twice.
    if (errno == ENOENT) return Unnamed::unsupported;  // no /proc to name it through
    why = lastProblem();
    return Unnamed::failed;
  }
  if (!file.close()) {
    why = lastProblem();
    ::unlink(temporary.c_str());
    return Unnamed::failed;
  }
  return Unnamed::written;
}

bool writeNamed(const Target& target, const fs::path& temporary, const AtomicFill& fill, mode_t mode,
                std::string& why) {
  // O_EXCL refuses a name that exists, even as a link, so nothing already there is written
  // through. One leftover is removed and the opening tried once more.
  const int flags = O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0) fd = ::open(temporary.c_str(), flags, mode);
  if (fd < 0) {
    why = lastProblem();
    return false;
  }
  Descriptor file(fd);
  if (fillAndFlush(file.get(), fill, target, why)) {
    if (file.close()) return true;
    why = lastProblem();
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

std::string replacingProblem(const fs::path& path) {
  Target target;
  std::string why;
  // The result can be ignored, because `why` stays empty exactly when the target may be replaced.
  resolveTarget(path, target, why);
  return why;
}

fs::path temporaryFileFor(const fs::path& path, pid_t pid) {
  // concat lengthens the last name instead of adding a path level: "notes.txt" and 4321 give
  // "notes.txt.new-4321".
  return fs::path(path).concat(std::string(temporaryMark) + std::to_string(pid));
}

std::string replaceFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode) {
  return replaceFileAtomically(
      path, [bytes](int fd) { return writeAll(fd, bytes) ? std::string() : lastProblem(); }, mode);
}

std::string replaceFileAtomically(const fs::path& path, const AtomicFill& fill, mode_t mode) {
  Target target;
  std::string why;
  if (!resolveTarget(path, target, why)) return why;
  removeStaleTemporaries(target.path);
  // Built from the resolved path, so it lies in the target's own folder; a rename cannot cross
  // file systems.
  const fs::path temporary = temporaryFileFor(target.path, ::getpid());
  switch (writeUnnamed(target, temporary, fill, mode, why)) {
    case Unnamed::failed:
      return why;
    case Unnamed::unsupported:
      if (!writeNamed(target, temporary, fill, mode, why)) return why;
      break;
    case Unnamed::written:
      break;
  }
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    why = lastProblem();
    ::unlink(temporary.c_str());
    return why;
  }
  syncFolder(folderOf(target.path));
  return {};
}
