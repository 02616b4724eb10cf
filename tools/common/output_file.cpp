#include "tools/common/output_file.h"

#include <sys/stat.h>

#include "tv/atomic_file.h"
#include "tv/regular_file_buffer.h"

namespace toolfiles {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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

bool replaceFile(const std::string& output, const std::string& bytes, std::string& why) {
  why = replaceFileAtomically(output, bytes, 0666);
  return why.empty();
}

}  // namespace toolfiles
