/*
 * Reads the commands' input files and puts the reason for a failure on the error stream, so that a
 * caller only has to pass on the outcome. A book file is read in two steps, its first four bytes
 * before the rest, so that a wrong length costs no large read.
 */
#include "tools/orvado-book/source_file.h"

#include <cstdint>
#include <ostream>
#include <sstream>

#include "book/book_tree.h"
#include "booksource/book_limits.h"

namespace booksource {

bool readSourceFile(const std::string& path, std::string& content, std::ostream& err) {
  std::string problem;
  if (readRegularFile(path.c_str(), content, problem, kSourceFileLimit)) return true;
  err << "orvado-book: cannot read " << path << ": " << problem << "\n";
  return false;
}

int readBookFile(const std::string& path, std::string& bytes, std::ostream& err) {
  std::uint64_t size = 0;
  std::string start, problem;
  if (!readRegularFileStart(path.c_str(), 4, start, size, problem, kBookFileLimit)) {
    err << "orvado-book: cannot read " << path << ": " << problem << "\n";
    return 2;
  }
  // The player's own check of the length, on the first four bytes alone.
  std::stringbuf first(start, std::ios::in);
  ipstream is(&first);
  problem = BookTree::lengthProblem(is, static_cast<std::streamoff>(size));
  if (problem.empty()) {
    std::uint64_t sizeNow = 0;
    if (!readRegularFileStart(path.c_str(), static_cast<std::size_t>(size), bytes, sizeNow, problem, kBookFileLimit)) {
      err << "orvado-book: cannot read " << path << ": " << problem << "\n";
      return 2;
    }
    // A count other than the size seen at the first read means the file changed in between, and
    // the content is not accepted.
    if (bytes.size() == size) return 0;
    problem = "it changed while it was read";
  }
  err << path << ": " << problem << "\n";
  return 1;
}

}  // namespace booksource
