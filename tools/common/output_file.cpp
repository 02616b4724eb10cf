/*
 * Compares output and input paths by what they refer to on disk, and leaves the writing itself to
 * replaceFileAtomically. The two replacing functions do not look at the inputs, so outputAllowed
 * has to be asked before them.
 */
#include "tools/common/output_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "tv/atomic_file.h"
#include "tv/regular_file_buffer.h"

namespace toolfiles {
namespace {

// Inode numbers are unique only within one device, so both must match.
bool sameNode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  // stat follows symbolic links, so a link and its target count as one file.
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) return sameNode(first, second);
  std::error_code ignored;
  // weakly_canonical also accepts paths whose last parts do not exist yet.
  return std::filesystem::weakly_canonical(a, ignored) == std::filesystem::weakly_canonical(b, ignored);
}

bool outputAllowed(const std::string& output, const std::vector<std::string>& inputs, std::string& why) {
  struct stat target {};
  if (::stat(output.c_str(), &target) != 0) return true;  // a new file; any other fault shows when writing
  if (!S_ISREG(target.st_mode)) {
    why = notRegularFileProblem(target.st_mode);
    return false;
  }
  for (const std::string& input : inputs) {
    struct stat source {};
    if (::stat(input.c_str(), &source) == 0 && sameNode(source, target)) {
      why = "it is the input file " + input + "; name another file for the output";
      return false;
    }
  }
  return true;
}

bool replaceFile(const std::string& output, const std::string& bytes, std::string& why) {
  why = replaceFileAtomically(output, bytes, 0666);
  return why.empty();
}

bool replaceFileWith(const std::string& output, const std::function<std::string(int fd)>& fill, std::string& why) {
  why = replaceFileAtomically(output, fill, 0666);
  return why.empty();
}

}  // namespace toolfiles
