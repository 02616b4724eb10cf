// Writing a file a tool makes. A tool never overwrites what it reads, nor
// anything that is not a regular file (a device node, a directory), and a
// file is replaced only once its whole new content is written, through a
// temporary file beside it. Messages name the path the user gave.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace toolfiles {

// Refuses, before anything is made, an output that cannot be written
// safely: one that is one of `inputs` (the same file by device and inode,
// whatever the names) or that exists but is not a regular file. `why` then
// says why.
bool outputAllowed(const std::string& output, const std::vector<std::string>& inputs, std::string& why);

// Writes `bytes` to `output`: to a temporary file in the same directory,
// flushed to the disk, then renamed over `output`. On failure nothing is
// left behind and `output` is as it was.
bool replaceFile(const std::string& output, const std::string& bytes, std::string& why);

// The same for a file written bit by bit, that may also be read back and
// sought in while it is written: the temporary file beside `output`,
// renamed over it by commit(), removed if it is not committed.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool open(const std::string& output, std::string& why);
  std::filebuf& buffer() { return file_; }
  // Where it is written until commit().
  const std::string& temporaryPath() const { return temporary_; }
  // Flushed to the disk, then renamed over the output.
  bool commit(std::string& why);

 private:
  std::string output_, temporary_;
  std::filebuf file_;
};

}  // namespace toolfiles
