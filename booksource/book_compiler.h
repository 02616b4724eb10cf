// A book source compiled in memory: its errors and warnings, the book tree,
// and the bytes of the book file. The tools and the player's preview of a
// source both compile through here.
#pragma once

#include <string>
#include <string_view>

#include "booksource/book_parser.h"
#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"

namespace booksource {

// Every error and warning of a source, syntax and rules together, in the
// order of the lines. `book` receives the tree and `counts` the numbers of
// its parts when given.
Diagnostics checkBookSource(std::string_view source, Book* book = nullptr, BookCounts* counts = nullptr);

struct BuildResult {
  Diagnostics diagnostics;  // errors and warnings of the source
  std::string bytes;        // the book file; empty when there are errors
  std::string failure;      // why a valid source gave no book, if it did not
};

// Builds in memory, then reads the book back through the models, so that
// nothing the player would refuse is ever written. With `strict` a warning
// is an error and no book is made.
BuildResult buildBook(std::string_view source, bool strict = false);

}  // namespace booksource
