// "orvado-book build": checks a book source and writes its book file.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "booksource/book_compiler.h"

namespace booksource {

// Writes the book to `outputPath` through a temporary file that replaces
// it only when the whole book is written; an output that is the source
// itself, or not a regular file, is refused first. Returns the exit status:
// 0 built (warnings allowed unless `strict`), 1 errors in the source, 2 a
// file cannot be read or written.
int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err, bool strict = false);

}  // namespace booksource
