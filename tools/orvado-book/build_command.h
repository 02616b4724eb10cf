// "orvado-book build": checks a book source and writes its book file.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/orvado-book/source_diagnostic.h"

namespace booksource {

struct BuildResult {
  Diagnostics diagnostics;  // errors and warnings of the source
  std::string bytes;        // the book file; empty when there are errors
  std::string failure;      // why a valid source gave no book, if it did not
};

// Builds in memory, then reads the book back through the models, so that
// nothing the player would refuse is ever written.
BuildResult buildBook(std::string_view source);

// Writes the book to `outputPath` through a temporary file that replaces
// it only when the whole book is written. Returns the exit status: 0 built
// (warnings allowed), 1 errors in the source, 2 a file cannot be read or
// written.
int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err);

}  // namespace booksource
