// The one place that knows where the program's own files are looked for:
// the help file, the hint file and the sample books.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace datafiles {

// The environment variable naming a directory that is searched first.
constexpr const char* dataVariable = "ORVADO_DATA";

// The directories looked in, in order: $ORVADO_DATA, the current directory,
// the program's own directory, the data directory of the installed tree the
// program sits in (../share/orvado beside bin/, so a moved tree still
// works) and the data directory the build was configured for. Each appears
// once.
std::vector<std::string> searchDirectories();

struct Found {
  // Empty when no directory holds the file; the first entry of that name
  // that is not a regular file when no directory holds one that is.
  std::string path;
  std::vector<std::string> searched;
};
// The first searched directory that holds `name` as a regular file, else
// the first that holds it as anything else.
Found find(const std::string& name);

// Where the sample books are: the `books` directory of the first data
// directory that has one, else the program's directory when it holds books
// (a build's run directory), else where an installation puts them.
std::string sampleBooksDirectory();

// The folder Open Book starts in: the current directory, or the sample
// books' folder when the current directory holds no book and it does.
struct BooksFolder {
  std::string path;
  bool samples = false;  // the sample books', for a current directory without books
};
BooksFolder folderToOpenBooksFrom();

// What F1 says when the help file cannot be used: its name, and where it
// was looked for or why the file found cannot be read.
std::string missingFileText(const std::string& what, const std::string& name, const Found& found,
                            const std::string& problem);

// Tests search these directories instead; nullopt searches the real ones.
void overrideSearchDirectories(std::optional<std::vector<std::string>> directories);

}  // namespace datafiles
