// Replacing a file so that a reader sees either the old contents or the new,
// never a part: the bytes go to a temporary file beside it, are flushed to
// the disk, and the temporary file is renamed over the old one.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

// Writes `bytes` to `path`, created with `mode` (less the umask) when new.
// Returns an empty string, or the reason nothing was replaced; the old file
// is then as it was and no temporary file is left behind.
std::string replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);
