// Reading a whole file a user named. Only a regular file is read: it is
// opened without waiting (a named pipe without a writer would block), its
// kind and size are checked before a byte is read, and a file larger than
// the caller's limit is refused, so that no name (a device, a pipe, a huge
// or sparse file) can make a program hang or exhaust memory.
#pragma once

#include <cstdint>
#include <string>

struct FileLimit {
  std::uint64_t bytes;
  const char* what;  // what the file holds, for the message: "a book source"
};

// The whole file into `content`. On failure `why` says why in a few words
// ("No such file or directory", "it is a directory, not a file", "it is
// 80 MB; a book source is at most 64 MB").
bool readRegularFile(const std::string& path, FileLimit limit, std::string& content, std::string& why);

// The first `count` bytes of a regular file of at most `limit` bytes, the
// size of the whole file in `fileSize`; fewer when the file is shorter.
bool readRegularFileStart(const std::string& path, FileLimit limit, std::size_t count, std::string& content,
                          std::uint64_t& fileSize, std::string& why);

// "it is a directory, not a file", for a file of the kind `mode` (stat's
// st_mode) that is not a regular file.
std::string describeNotRegular(unsigned mode);

// "64 MB", "1.5 kB", "300 bytes": a size as a person reads it.
std::string describeSize(std::uint64_t bytes);
