// Reads questions written in GIFT, the quiz text format learning platforms
// import and export, into a book tree, which the source writer then prints
// as a book source for the teacher to edit:
//   - categories ($CATEGORY: a/b) become nested sections;
//   - consecutive questions of one kind in one category become one
//     exercise: multiple choice and true/false questions a Multi Choice
//     exercise, short answers a Gap Fill exercise, the blank where the
//     braces stand;
//   - question names (::Name::) and comments (//) are kept as comments, a
//     description (a text without answers) as the instructions of the
//     exercise after it;
//   - matching, numerical and essay questions, which a book cannot hold, are
//     left out, each reported with its line.
#pragma once

#include <string>
#include <string_view>

#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"

namespace booksource {

struct GiftImport {
  Book book;
  // What was left out or changed, as warnings at the line of the GIFT text.
  Diagnostics notes;
};

// `title` is the book's title.
GiftImport readGift(std::string_view text, const std::string& title);

}  // namespace booksource
