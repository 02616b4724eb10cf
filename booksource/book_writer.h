// Writes a book tree as a book file: every block through the block writer,
// every header and exercise through the models' own write operations.
#pragma once

#include <functional>
#include <memory>

#include "book/exercise.h"
#include "booksource/book_tree.h"
#include "tv/streams.h"

namespace booksource {

using ExerciseMaker = std::function<std::unique_ptr<::Exercise>(const Exercise&)>;

// The tree must be valid (see checkBookSource). Throws StreamError when the
// stream cannot take the book.
void writeBook(const Book& book, opstream& os);
// The same with the exercise objects made by `make`.
void writeBook(const Book& book, opstream& os, const ExerciseMaker& make);

}  // namespace booksource
