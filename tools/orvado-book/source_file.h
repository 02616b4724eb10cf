// The files the commands are given and what they print about them.
#pragma once

#include <iosfwd>
#include <string>

#include "booksource/source_diagnostic.h"

namespace booksource {

// Reads a book source, or says on `err` why it cannot
// ("orvado-book: cannot read lesson.book: No such file or directory").
bool readSourceFile(const std::string& path, std::string& content, std::ostream& err);

// Reads a book file, only as far as the length in its first four bytes
// says: a length that is not the file's own, or a file beyond the largest
// book, is refused before the rest is read. Returns 0 when read, 1 when the
// file is not a book and 2 when it cannot be read, having said why on `err`.
int readBookFile(const std::string& path, std::string& bytes, std::ostream& err);

}  // namespace booksource
