// Replacing a file whole: a reader sees the old contents or the new, never
// a part, and a program stopped half way (killed, a full disk, a crash)
// leaves the old file and nothing beside it.
//
// The bytes go to a file without a name in the target's folder (O_TMPFILE),
// are flushed to the disk, get a temporary name and are renamed over the
// target; then the folder is flushed. Where the file system has no unnamed
// files the temporary is named from the start. Its name is
// `<target>.new-<pid>`; temporaries of that name whose program no longer
// runs are what a kill left between naming and renaming, and are removed
// before each save.
//
// A symbolic link is followed only to a regular file of the user's own,
// which is replaced (the link stays); any other link is refused, and so is
// a target that is not a regular file (a named pipe, a device, a folder).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes `bytes` in place of `path`; a new file is made with `mode` (less
// the umask), a replaced one keeps its permissions. Returns an empty
// string, or why nothing was replaced as a clause that follows the file's
// name ("permission denied", "the disk is full"); the old file is then as it
// was.
std::string replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

// The same for contents too large to hold: `fill` writes them into the new
// file, open for reading as well, so that it may go back over what it
// wrote; it returns an empty string, or why it could not (the old file then
// stays as it was).
using AtomicFill = std::function<std::string(int fd)>;
std::string replaceFileAtomically(const std::filesystem::path& path, const AtomicFill& fill, mode_t mode = 0600);

// Why `path` may not be replaced ("it is a named pipe, not a file", "it is a
// link to a file that is not yours"), as replaceFileAtomically would say;
// empty when it may, also when nothing is there yet. A file that may not be
// written is not read either: its lines would be copied into the next save.
std::string replacingProblem(const std::filesystem::path& path);

// The temporary name a save of `path` by the program `pid` uses.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path, pid_t pid);
