#include "booksource/book_compiler.h"

#include <algorithm>
#include <functional>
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

using AfterCheck = std::function<void(Node&, Diagnostics&)>;

// The first reading of a source: the characters its texts store and the
// page it names, for the choice of the book's code page.
PageChoice choosePageFor(std::string_view source) {
  CharacterSurvey survey;
  const ParseResult parsed = parseBookSource(source, TextEncoder(survey), [](Node& node, Diagnostics&) {
    if (node.exercise) std::vector<Question>().swap(node.exercise->questions);
  });
  return choosePage(survey, parsed.namedPage);
}

// Checks every node as the parser finishes it; `after` sees it next. Without
// a tree to hand back, each exercise's questions are let go then, so that a
// large source is checked in little memory.
Diagnostics check(std::string_view source, const PageChoice& choice, Book* book, BookCounts* counts,
                  const AfterCheck& after) {
  ParseResult parsed =
      parseBookSource(source, TextEncoder(choice), [book, &choice, &after](Node& node, Diagnostics& errors) {
        validateNode(node, *choice.page, errors);
        if (after) after(node, errors);
        if (node.exercise && book == nullptr) std::vector<Question>().swap(node.exercise->questions);
      });
  parsed.book.codePage = choice.page;
  Diagnostics errors = std::move(parsed.errors);
  if (choice.problem) errors.add(*choice.problem);
  validateRootWords(parsed.book, errors);
  errors.sortByPlace();
  if (book) *book = std::move(parsed.book);
  if (counts) {
    *counts = parsed.counts;
    counts->codePage = choice.page;
  }
  return errors;
}

// How deep `node` stands: the parser finishes the nodes in the order of
// the source, so the node it finishes is the last on the path of last
// children from the book's title.
int depthOf(const Node& root, const Node& node) {
  int depth = 0;
  for (const Node* at = &root; at != &node && !at->children.empty(); at = &at->children.back()) ++depth;
  return depth;
}

std::string tooLarge(std::streamoff size) {
  return "it would be " + describeSize(static_cast<std::uint64_t>(size)) + "; " + kBookFileLimit.what + " is at most " +
         describeSize(kBookFileLimit.bytes);
}

}  // namespace

Diagnostics checkBookSource(std::string_view source, Book* book, BookCounts* counts) {
  return check(source, choosePageFor(source), book, counts, {});
}

// Each node is written as soon as it is checked, while the source has no
// error (with `strict`, no warning either): no question is kept, and a
// source with errors writes nothing more. The book is then read back
// through the models, one block at a time, so that nothing the player
// would refuse is ever handed on.
BuildResult buildBookInto(std::string_view source, std::streambuf& file, bool strict, const BookReopener& readBack) {
  BuildResult result;
  const PageChoice choice = choosePageFor(source);
  opstream os(&file);
  NodeByNodeWriter writer(os, *choice.page);
  const Node* root = nullptr;
  bool writing = true;
  // What cannot be written ends the writing, not the check: the source's
  // errors are still all told.
  const auto failing = [&](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& e) {
      result.failure = e.what();
    } catch (const PXBounds& e) {
      result.failure = e.text;
    }
    writing = writing && result.failure.empty();
  };
  result.diagnostics = check(source, choice, nullptr, nullptr, [&](Node& node, Diagnostics& errors) {
    if (root == nullptr) root = &node;
    writing = writing && !hasErrors(errors) && !(strict && errors.warningCount() > 0);
    if (writing) failing([&] { writer.write(node, depthOf(*root, node)); });
  });
  if (strict) result.diagnostics.treatWarningsAsErrors();
  if (hasErrors(result.diagnostics) || !result.failure.empty()) return result;
  try {
    writer.finish();
    os.flush();
    const std::streamoff size = file.pubseekoff(0, std::ios::end, std::ios::out);
    if (size > static_cast<std::streamoff>(kBookFileLimit.bytes)) {
      result.failure = tooLarge(size);
      return result;
    }
    std::unique_ptr<std::streambuf> reopened = readBack ? readBack() : nullptr;
    std::streambuf& written = reopened ? *reopened : file;
    written.pubseekpos(0, std::ios::in);
    ipstream is(&written);
    checkBookReads(is);
  } catch (const std::exception& e) {
    result.failure = e.what();
  } catch (const PXBounds& e) {
    result.failure = e.text;
  }
  return result;
}

BuildResult buildBook(std::string_view source, bool strict) {
  std::stringbuf buffer(std::ios::in | std::ios::out | std::ios::binary);
  BuildResult result = buildBookInto(source, buffer, strict);
  if (!hasErrors(result.diagnostics) && result.failure.empty()) result.bytes = std::move(buffer).str();
  return result;
}

}  // namespace booksource
