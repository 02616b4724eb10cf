#include "app/book_preview.h"

#include <cstring>
#include <ostream>
#include <string>

#include "book/memory_books.h"
#include "booksource/book_compiler.h"
#include "booksource/book_limits.h"
#include "core/regular_file.h"

bool isBookSource(const char* fileName) {
  constexpr std::string_view extension = ".book";
  const std::string_view name = fileName ? fileName : "";
  if (name.size() <= extension.size()) return false;
  std::string end(name.substr(name.size() - extension.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == extension;
}

bool compileForPreview(const char* fileName, std::ostream& err) {
  std::string source, why;
  if (!readRegularFile(fileName, booksource::kSourceFileLimit, source, why)) {
    err << "orvado: cannot read " << fileName << ": " << why << "\n";
    return false;
  }
  booksource::BuildResult built = booksource::buildBook(source);
  booksource::printDiagnostics(fileName, built.diagnostics, err);
  if (booksource::hasErrors(built.diagnostics)) {
    err << fileName << ": " << booksource::plural(built.diagnostics.errorCount(), "error") << "\n";
    return false;
  }
  if (!built.failure.empty()) {
    err << fileName << ": the book cannot be made: " << built.failure << "\n";
    return false;
  }
  keepBookInMemory(fileName, std::move(built.bytes));
  return true;
}
