// Small files of the state folder, read with a size limit and replaced
// atomically (a temporary file beside, flushed, renamed over), so that a
// crash leaves the old file or the new, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The whole file when it is a regular file of at most `limit` bytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t limit);
// Empty, or why the file was not replaced.
std::string replacePrivateFile(const std::filesystem::path& file, std::string_view bytes);
// Creates `dir` (and its parents) with mode 0700; empty, or why not.
std::string makePrivateFolder(const std::filesystem::path& dir);
