// Reads a book file back into a book tree through the models: the contents
// through the book's contents tree, each block's header through its block,
// and each exercise through its class's read.
#pragma once

#include <string>
#include <vector>

#include "booksource/book_tree.h"
#include "booksource/model_reader.h"
#include "tv/streams.h"

namespace booksource {

// Throws BookReadError, saying what is wrong, for anything that is not a
// well-formed book. With `damaged` given, an exercise that cannot be read
// is left out and what is wrong with it goes there, as the player opens a
// book's sound exercises and refuses only the damaged ones.
Book readBook(ipstream& is, std::vector<std::string>* damaged = nullptr);

// Reads every block and exercise as readBook does, one at a time, keeping
// none: that a book reads, in the memory of its largest exercise. Throws
// as readBook does.
void checkBookReads(ipstream& is);

}  // namespace booksource
