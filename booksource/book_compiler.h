// A book source compiled in memory: its errors and warnings, the book tree,
// and the bytes of the book file. The tools and the player's preview of a
// source both compile through here.
#pragma once

#include <functional>
#include <memory>
#include <streambuf>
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

// The same into `file`, which must take reading and seeking as well as
// writing (a file opened for both): no question is kept once it is
// written, so a large source is built in about the memory it is checked
// in. `bytes` stays empty; what `file` holds is the book only when there
// are neither errors nor a failure. `readBack` gives what the written book
// is read back from (`file` itself when it is not given): a file's own
// reading buffer, which seeks without asking the system each time.
using BookReopener = std::function<std::unique_ptr<std::streambuf>()>;
BuildResult buildBookInto(std::string_view source, std::streambuf& file, bool strict = false,
                          const BookReopener& readBack = {});

}  // namespace booksource
