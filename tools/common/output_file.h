// Writing a file a tool makes. A tool never overwrites what it reads, nor
// anything that is not a regular file (a device node, a directory), and a
// file is replaced only once its whole new content is written, through a
// temporary file beside it. Messages name the path the user gave.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace toolfiles {

// Refuses, before anything is made, an output that cannot be written
// safely: one that is one of `inputs` (the same file by device and inode,
// whatever the names) or that exists but is not a regular file. `why` then
// says why.
bool outputAllowed(const std::string& output, const std::vector<std::string>& inputs, std::string& why);

// True when the two names are one file: the same file by device and inode
// once either exists, else the same path once made absolute and tidied
// ("X.HLP" and "./X.HLP").
bool sameFile(const std::string& a, const std::string& b);

// Writes `bytes` to `output` as the player writes its files
// (tv/atomic_file.h). On failure nothing is left behind and `output` is as
// it was.
bool replaceFile(const std::string& output, const std::string& bytes, std::string& why);

// The same for a file too large to hold: `fill` writes it into the new
// file through its descriptor (open for reading too) and returns an empty
// string or why it could not. `fill` may be called again from the start
// where the first way of making the file fails.
bool replaceFileWith(const std::string& output, const std::function<std::string(int fd)>& fill, std::string& why);

}  // namespace toolfiles
