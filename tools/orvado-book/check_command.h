// "orvado-book check": reads a book source and reports what is wrong with it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/orvado-book/book_tree.h"
#include "tools/orvado-book/source_diagnostic.h"

namespace booksource {

// Every error and warning of a source, syntax and rules together, in the
// order of the lines. `book` receives the tree when given.
Diagnostics checkBookSource(std::string_view source, Book* book = nullptr);

// Checks the file; errors and warnings go to `err`, a one-line summary of a
// valid book to `out`. Returns the exit status: 0 valid (warnings allowed),
// 1 errors, 2 the file cannot be read.
int runCheck(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace booksource
