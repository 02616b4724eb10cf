// "orvado-book check": reads a book source and reports what is wrong with it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "booksource/book_compiler.h"

namespace booksource {

// Checks the file; errors and warnings go to `err`, a one-line summary of a
// valid book to `out`. Returns the exit status: 0 valid (warnings allowed
// unless `strict`), 1 errors, 2 the file cannot be read.
int runCheck(const std::string& path, std::ostream& out, std::ostream& err, bool strict = false);

}  // namespace booksource
