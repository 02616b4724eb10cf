// Reads a book file back into a book tree through the models: the contents
// through the book's contents tree, each block's header through its block,
// and each exercise through its class's read.
#pragma once

#include "booksource/book_tree.h"
#include "booksource/model_reader.h"
#include "tv/streams.h"

namespace booksource {

// Throws BookReadError, saying what is wrong, for anything that is not a
// well-formed book.
Book readBook(ipstream& is);

}  // namespace booksource
