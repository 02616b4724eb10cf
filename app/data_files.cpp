/*
 * Builds an ordered list of directories and probes the file system through it for a named file or
 * a folder of books. The list is worked out afresh at each call, so a changed environment or
 * current directory shows at the next one; only the override lasts between calls. File system
 * queries that fail turn into empty paths, false or a fallback.
 */
#include "app/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tv/file_search.h"

namespace fs = std::filesystem;

namespace datafiles {
namespace {

// An override that holds an empty list still counts as one: nothing is searched then. Only nullopt
// brings back the computed list.
std::optional<std::vector<std::string>>& overridden() {
  static std::optional<std::vector<std::string>> directories;
  return directories;
}

std::string currentDirectory() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  return error ? std::string(".") : here.string();
}

// Empty when the system does not say where the program is.
fs::path programDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

void addOnce(std::vector<std::string>& list, const fs::path& dir) {
  if (dir.empty()) return;
  const std::string text = dir.lexically_normal().string();
  // Normalizing keeps a trailing slash, so without this /usr/share/orvado/ and /usr/share/orvado
  // would be listed as two directories. The size test leaves the root "/" whole.
  const std::string trimmed = text.size() > 1 && text.back() == '/' ? text.substr(0, text.size() - 1) : text;
  if (std::find(list.begin(), list.end(), trimmed) == list.end()) list.push_back(trimmed);
}

bool isRegularFile(const fs::path& path) {
  struct stat info {};
  // stat() follows symbolic links: a link to a regular file counts as one, and a dangling link
  // counts as absent.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool entryExists(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Read as the file dialog reads folders: the library's directory iterator
// ends the program when memory runs out.
bool holdsBooks(const fs::path& dir) {
  const TDirectoryListing listing = readDirectory(dir, "*.BK");
  // A folder whose name matches *.BK does not count as a book.
  return std::any_of(listing.entries.begin(), listing.entries.end(),
                     [](const TSearchRec& entry) { return !entry.directory; });
}

}  // namespace

std::vector<std::string> searchDirectories() {
  if (overridden()) return *overridden();
  std::vector<std::string> dirs;
  if (const char* data = std::getenv(dataVariable); data != nullptr && *data != '\0') addOnce(dirs, data);
  addOnce(dirs, currentDirectory());
  const fs::path program = programDirectory();
  addOnce(dirs, program);
  // Skipped when the program's place is unknown, as the bare relative path would then be taken
  // from the current directory.
  if (!program.empty()) addOnce(dirs, program / ORVADO_RELATIVE_DATADIR);
  addOnce(dirs, ORVADO_CONFIGURED_DATADIR);
  return dirs;
}

// A regular file anywhere wins; failing one, the first entry of that name
// that is something else (a directory, a named pipe) is given, so that its
// reader says what it is instead of "not found".
Found find(const std::string& name) {
  Found found;
  found.searched = searchDirectories();
  std::string notAFile;
  for (const std::string& dir : found.searched) {
    const fs::path candidate = fs::path(dir) / name;
    if (isRegularFile(candidate)) {
      found.path = candidate.string();
      return found;
    }
    // Only remembered, not returned, because a later directory may still hold a regular file of
    // that name.
    if (notAFile.empty() && entryExists(candidate)) notAFile = candidate.string();
  }
  found.path = notAFile;
  return found;
}

std::string sampleBooksDirectory() {
  const std::string here = currentDirectory();
  for (const std::string& dir : searchDirectories()) {
    if (dir == here) continue;  // the learner's own books are not the samples
    if (isDirectory(fs::path(dir) / "books")) return (fs::path(dir) / "books").string();
  }
  const fs::path program = programDirectory();
  // Reached when no other searched directory has a books folder. This step and the next use the
  // real program and configured directories even while an override is set.
  if (!program.empty() && holdsBooks(program)) return program.string();
  return (fs::path(ORVADO_CONFIGURED_DATADIR) / "books").string();
}

BooksFolder folderToOpenBooksFrom() {
  const std::string here = currentDirectory();
  if (holdsBooks(here)) return {here, false};
  const std::string samples = sampleBooksDirectory();
  // When the samples hold no book either, the current directory is returned after all, with the
  // flag false.
  if (isDirectory(samples) && holdsBooks(samples)) return {samples, true};
  return {here, false};
}

std::string missingFileText(const std::string& what, const std::string& name, const Found& found,
                            const std::string& problem) {
  // A path means find() met the name, so the fault lies in the entry itself and `problem` explains
  // it. Otherwise `problem` goes unused and the searched directories are listed.
  if (!found.path.empty())
    return "The " + what + " " + name + " cannot be used: " + problem + ". It is in:\n" +
           cp437Display(fs::path(found.path).parent_path().string());
  std::string text = "The " + what + " " + name + " was not found in:";
  for (const std::string& dir : found.searched) text += "\n" + cp437Display(dir);
  return text;
}

void overrideSearchDirectories(std::optional<std::vector<std::string>> directories) {
  overridden() = std::move(directories);
}

}  // namespace datafiles
