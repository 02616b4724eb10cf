#include "tools/orvado-book/check_command.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tools/orvado-book/book_parser.h"
#include "tools/orvado-book/book_validator.h"
#include "tools/orvado-book/source_file.h"

namespace booksource {
namespace {

struct Counts {
  size_t sections = 0, exercises = 0, questions = 0;
};

void count(const Node& node, Counts& counts, bool isRoot) {
  if (node.exercise) {
    ++counts.exercises;
    counts.questions += node.exercise->questions.size();
  } else if (!isRoot) {
    ++counts.sections;
  }
  for (const Node& child : node.children) count(child, counts, false);
}

std::string plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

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

int runCheck(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string content, problem;
  if (!readWholeFile(path, content, problem)) {
    err << "orvado-book: cannot read " << path << ": " << problem << "\n";
    return 2;
  }
  Book book;
  Diagnostics errors = checkBookSource(content, &book);
  for (const Diagnostic& d : errors) err << formatDiagnostic(path, d) << "\n";
  if (hasErrors(errors)) {
    size_t count = std::count_if(errors.begin(), errors.end(), [](const Diagnostic& d) { return !d.warning; });
    err << path << ": " << plural(count, "error") << "\n";
    return 1;
  }
  Counts counts;
  count(book.root, counts, true);
  out << path << ": a valid book of " << plural(counts.sections, "section") << ", "
      << plural(counts.exercises, "exercise") << " and " << plural(counts.questions, "question") << "\n";
  return 0;
}

}  // namespace booksource
