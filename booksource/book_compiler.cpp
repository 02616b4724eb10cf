#include "booksource/book_compiler.h"

#include <algorithm>
#include <sstream>

#include "booksource/book_limits.h"
#include "booksource/book_parser.h"
#include "booksource/book_reader.h"
#include "booksource/book_validator.h"
#include "booksource/book_writer.h"
#include "booksource/page_choice.h"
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

// The first reading of a source: the characters its texts store and the
// page it names, for the choice of the book's code page.
PageChoice choosePageFor(std::string_view source) {
  CharacterSurvey survey;
  const ParseResult parsed = parseBookSource(source, TextEncoder(survey), [](Node& node, Diagnostics&) {
    if (node.exercise) std::vector<Question>().swap(node.exercise->questions);
  });
  return choosePage(survey, parsed.namedPage);
}

}  // namespace

Diagnostics checkBookSource(std::string_view source, Book* book, BookCounts* counts) {
  const PageChoice choice = choosePageFor(source);
  // Without a tree to hand back, each exercise's questions are let go once
  // they are checked, so that a large source is checked in little memory.
  ParseResult parsed = parseBookSource(source, TextEncoder(choice), [book, &choice](Node& node, Diagnostics& errors) {
    validateNode(node, *choice.page, errors);
    if (node.exercise && book == nullptr) std::vector<Question>().swap(node.exercise->questions);
  });
  parsed.book.codePage = choice.page;
  Diagnostics errors = std::move(parsed.errors);
  if (choice.problem) errors.add(*choice.problem);
  validateRootWords(parsed.book, errors);
  errors.sortByPlace();
  if (book) *book = std::move(parsed.book);
  if (counts) *counts = parsed.counts;
  return errors;
}

BuildResult buildBook(std::string_view source, bool strict) {
  BuildResult result;
  Book book;
  result.diagnostics = checkBookSource(source, &book);
  if (strict) result.diagnostics.treatWarningsAsErrors();
  if (hasErrors(result.diagnostics)) return result;
  try {
    std::string bytes = bookBytes(book);
    if (bytes.size() > kBookFileLimit.bytes) {
      result.failure = "it would be " + describeSize(bytes.size()) + "; " + kBookFileLimit.what + " is at most " +
                       describeSize(kBookFileLimit.bytes);
      return result;
    }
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
