// Prints a book tree as a book source that reads back into the same tree:
// every stored value that differs from its default is written out, and
// every text is escaped where the source would otherwise read it
// differently.
#pragma once

#include <stdexcept>
#include <string>

#include "booksource/book_tree.h"
#include "codec/code_page.h"

namespace booksource {

// A value of the book that a source cannot write; the message names it.
class InexpressibleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws InexpressibleError.
std::string writeBookSource(const Book& book);

// One text of a book in `page`, in source form (UTF-8): backslashes and
// the characters in `specials` escaped, blanks at either end written as
// \{20}. An `answer` (a gap's, a choice, a wording) that is empty is
// written as \{}, and its typographic marks (’ “ –) by their numbers:
// written plainly, they would be read as the plain forms learners type.
// Any other text keeps its marks as they are. Throws InexpressibleError
// naming `what` for a byte the source cannot write.
std::string sourceText(const std::string& bytes, const codec::CodePage& page, const std::u32string& specials,
                       bool answer, const std::string& what);

// The name the source gives piece `index` of a question: A to Z, then P27...
std::string pieceName(size_t index);

}  // namespace booksource
