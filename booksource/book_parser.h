// Reads a book source into the book tree. Syntax errors and the errors only
// the source can show (a choice list without a correct choice, a piece name
// that is not defined) are reported here; the rules on the finished tree are
// the validator's.
#pragma once

#include <string_view>

#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"

namespace booksource {

struct ParseResult {
  Book book;
  Diagnostics errors;
};

ParseResult parseBookSource(std::string_view source);

}  // namespace booksource
