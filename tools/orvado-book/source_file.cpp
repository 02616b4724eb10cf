#include "tools/orvado-book/source_file.h"

#include <cstdint>
#include <ostream>

#include "booksource/book_limits.h"

namespace booksource {

bool readSourceFile(const std::string& path, std::string& content, std::ostream& err) {
  std::string why;
  if (readRegularFile(path, kSourceFileLimit, content, why)) return true;
  err << "orvado-book: cannot read " << path << ": " << why << "\n";
  return false;
}

int readBookFile(const std::string& path, std::string& bytes, std::ostream& err) {
  std::uint64_t size = 0;
  std::string start, why;
  if (!readRegularFileStart(path, kBookFileLimit, 4, start, size, why)) {
    err << "orvado-book: cannot read " << path << ": " << why << "\n";
    return 2;
  }
  std::uint32_t length = 0;
  for (std::size_t i = start.size(); i-- > 0;) length = (length << 8) | static_cast<unsigned char>(start[i]);
  std::uint64_t sizeNow = 0;
  if (start.size() == 4 && length == size) {
    if (!readRegularFileStart(path, kBookFileLimit, length, bytes, sizeNow, why)) {
      err << "orvado-book: cannot read " << path << ": " << why << "\n";
      return 2;
    }
    if (bytes.size() == length) return 0;
  }
  err << path << ": not a book: its length does not match the file\n";
  return 1;
}

}  // namespace booksource
