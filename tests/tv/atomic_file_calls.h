// An interposer on the calls that put a replaced file on the disk: while
// started, every fsync and rename of the program is noted (and then made)
// in the order the program makes them, so that a test can check the order;
// and linkat can be made to fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace atomiccalls {

enum class Kind { fsyncFile, fsyncFolder, renameOver };

struct Call {
  Kind kind = Kind::fsyncFile;
  std::uint64_t size = 0;        // fsyncFile: the file's size then
  std::filesystem::path target;  // renameOver: the new name
};

void start();
std::vector<Call> stop();

// While on, a file without a name cannot be given one (as without /proc),
// so the writer falls back to a temporary named from the start.
void refuseNamingUnnamedFiles(bool on);

}  // namespace atomiccalls
