/*
 * Recognises book sources by name and compiles them into memory. A source passes through reading,
 * compiling and printing of its diagnostics, and the result is stored only when each step
 * succeeded.
 */
#include "app/book_preview.h"

#include <cstring>
#include <ostream>
#include <string>

#include "booksource/book_compiler.h"
#include "booksource/book_limits.h"
#include "tv/memory_files.h"
#include "tv/regular_file_buffer.h"

bool isBookSource(const char* fileName) {
  constexpr std::string_view extension = ".book";
  const std::string_view name = fileName ? fileName : "";
  // The name must be longer than the extension, so a file called just ".book" does not count.
  if (name.size() <= extension.size()) return false;
  std::string end(name.substr(name.size() - extension.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == extension;
}

bool compileForPreview(const char* fileName, std::ostream& err) {
  std::string source, problem;
  if (!readRegularFile(fileName, source, problem, booksource::kSourceFileLimit)) {
    err << "orvado: cannot read " << fileName << ": " << problem << "\n";
    return false;
  }
  booksource::BuildResult built = booksource::buildBook(source);
  booksource::printDiagnostics(fileName, built.diagnostics, err);
  // Warnings alone have been printed by now and do not stop the preview.
  if (booksource::hasErrors(built.diagnostics)) {
    err << fileName << ": " << booksource::plural(built.diagnostics.errorCount(), "error") << "\n";
    return false;
  }
  // Making the book can fail without any error in the diagnostics, so this is tested separately.
  if (!built.failure.empty()) {
    err << fileName << ": the book cannot be made: " << built.failure << "\n";
    return false;
  }
  keepFileInMemory(fileName, std::move(built.bytes));
  return true;
}
