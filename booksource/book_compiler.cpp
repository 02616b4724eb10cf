#include "booksource/book_compiler.h"

#include <algorithm>
#include <sstream>

#include "booksource/book_parser.h"
#include "booksource/book_reader.h"
#include "booksource/book_validator.h"
#include "booksource/book_writer.h"
#include "core/px_bounds.h"

namespace booksource {
namespace {

std::string bookBytes(const Book& book) {
  std::stringbuf buffer;
  opstream os(&buffer);
  writeBook(book, os);
  return buffer.str();
}

void readBack(const std::string& bytes) {
  std::stringbuf buffer(bytes, std::ios::in);
  ipstream is(&buffer);
  readBook(is);
}

}  // namespace

Diagnostics checkBookSource(std::string_view source, Book* book) {
  ParseResult parsed = parseBookSource(source);
  Diagnostics errors = std::move(parsed.errors);
  Diagnostics rules = validateBook(parsed.book);
  errors.insert(errors.end(), rules.begin(), rules.end());
  std::stable_sort(errors.begin(), errors.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.pos.line != b.pos.line ? a.pos.line < b.pos.line : a.pos.column < b.pos.column;
  });
  if (book) *book = std::move(parsed.book);
  return errors;
}

BuildResult buildBook(std::string_view source) {
  BuildResult result;
  Book book;
  result.diagnostics = checkBookSource(source, &book);
  if (hasErrors(result.diagnostics)) return result;
  try {
    std::string bytes = bookBytes(book);
    readBack(bytes);
    result.bytes = std::move(bytes);
  } catch (const std::exception& e) {
    result.failure = e.what();
  } catch (const PXBounds& e) {
    result.failure = e.text;
  }
  return result;
}

}  // namespace booksource
