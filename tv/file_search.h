// What the file dialogs list: the entries of a directory that match a
// wildcard, and the names in the code page 437 form the screen shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/code_page.h"

struct TSearchRec {
  std::string name;   // as stored on disk, UTF-8: the list shows it so
  std::string shown;  // its code page 437 form, as the name line holds it
  bool directory = false;
  uintmax_t size = 0;
  std::time_t time = 0;
};

struct TDirectoryListing {
  // Files sorted by name, then directories, ".." last.
  std::vector<TSearchRec> entries;
  // Why the directory could not be read, or empty.
  std::string error;
};

// '*' and '?' wildcards; the extension (after the last '.') is compared
// without regard to case, the rest of the name exactly. "*.*" matches all.
bool wildcardMatch(const std::string& pattern, const std::string& name);
bool hasWildcard(const std::string& s);

// Reads dir's files matching the wildcard and all its subdirectories. Hidden
// names, broken links and names that are not UTF-8 are left out.
TDirectoryListing readDirectory(const std::filesystem::path& dir, const std::string& wildCard);
// Only the subdirectories, by name.
std::vector<TSearchRec> readSubdirectories(const std::filesystem::path& dir);

// True for valid UTF-8 without a NUL.
bool isUtf8(const std::string& s);
// A UTF-8 file name as code page 437, or nothing when it is not valid UTF-8
// or has characters the code page lacks.
std::optional<std::string> cp437Name(const std::string& utf8);
// A UTF-8 name in code page 437, one byte per character: the nearest letter
// where the page has none (Ł as L), '?' where nothing is near.
std::string cp437Display(const std::string& utf8);
// A path in the bytes of `page` (for a message in that page), in at most
// `width` columns: a longer one keeps its end, which names the file, after
// "...".
std::string pathInPage(const std::string& utf8, std::size_t width, const codec::CodePage& page);
std::string cp437PathDisplay(const std::string& utf8, std::size_t width);
// Typed code page 437 text as a UTF-8 path.
std::filesystem::path pathFromCp437(const std::string& text);
