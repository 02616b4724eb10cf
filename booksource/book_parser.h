// Reads a book source into the book tree. Syntax errors and the errors only
// the source can show (a choice list without a correct choice, a piece name
// that is not defined) are reported here; the rules on the finished tree are
// the validator's.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"
#include "booksource/text_encoder.h"

namespace booksource {

struct BookCounts {
  size_t sections = 0, exercises = 0, questions = 0;
  const codec::CodePage* codePage = nullptr;  // the page the book is written in, once checked
};

struct ParseResult {
  Book book;
  Diagnostics errors;
  BookCounts counts;
  const codec::CodePage* namedPage = nullptr;  // the page a "code page" setting names
};

// Called with each node of the tree once its heading, settings and
// questions are all read, before the next heading is; its children come
// later. Its findings go with the parser's own.
using NodeFinished = std::function<void(Node&, Diagnostics&)>;

// Texts are turned into the book's bytes by `encoder`. The book's
// `codePage` is left as it is; the page a "code page" setting names comes
// back in `namedPage`.
ParseResult parseBookSource(std::string_view source, const TextEncoder& encoder, const NodeFinished& finished = {});

}  // namespace booksource
