#include "tools/orvado-book/source_file.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string_view>

#include "book/book_tree.h"
#include "booksource/book_limits.h"

namespace booksource {

bool readSourceFile(const std::string& path, std::string& content, std::ostream& err) {
  std::string problem;
  if (readRegularFile(path.c_str(), content, problem, kSourceFileLimit)) return true;
  err << "orvado-book: cannot read " << path << ": " << problem << "\n";
  return false;
}

namespace {

// Enough of a file to tell a text from a book, whose first four bytes are
// its length: a book under 16 MB has a zero byte there.
constexpr std::size_t kLookAhead = 4096;

bool endsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A text with a heading or a comment first, or named as sources are.
bool looksLikeBookSource(const std::string& path, const std::string& start) {
  if (start.find('\0') != std::string::npos) return false;
  const std::size_t first = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  const bool sourceStart = first != std::string::npos && (start[first] == '#' || start.compare(first, 2, "//") == 0);
  return sourceStart || endsWith(path, ".book");
}

}  // namespace

int readBookFile(const std::string& path, std::string& bytes, std::ostream& err) {
  std::uint64_t size = 0;
  std::string start, problem;
  if (!readRegularFileStart(path.c_str(), kLookAhead, start, size, problem, kBookFileLimit)) {
    err << "orvado-book: cannot read " << path << ": " << problem << "\n";
    return 2;
  }
  // The player's own check of the length, on the first four bytes alone.
  std::stringbuf first(start.substr(0, 4), std::ios::in);
  ipstream is(&first);
  problem = BookTree::lengthProblem(is, static_cast<std::streamoff>(size));
  if (!problem.empty() && size > 0 && looksLikeBookSource(path, start))
    problem = "it is a book source, not a book: orvado-book build makes a book of it, orvado-book check checks it";
  if (problem.empty()) {
    std::uint64_t sizeNow = 0;
    if (!readRegularFileStart(path.c_str(), static_cast<std::size_t>(size), bytes, sizeNow, problem, kBookFileLimit)) {
      err << "orvado-book: cannot read " << path << ": " << problem << "\n";
      return 2;
    }
    if (bytes.size() == size) return 0;
    problem = "it changed while it was read";
  }
  err << path << ": " << problem << "\n";
  return 1;
}

}  // namespace booksource
