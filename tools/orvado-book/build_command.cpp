#include "tools/orvado-book/build_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "core/px_bounds.h"
#include "tools/orvado-book/book_reader.h"
#include "tools/orvado-book/book_writer.h"
#include "tools/orvado-book/check_command.h"
#include "tools/orvado-book/source_file.h"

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

// Writes next to the target, so that the rename stays on one file system.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& why) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path temporary = target.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
      why = "cannot write " + temporary.string();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    why = "cannot write " + path + ": " + error.message();
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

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

int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err) {
  std::string source, problem;
  if (!readWholeFile(sourcePath, source, problem)) {
    err << "orvado-book: cannot read " << sourcePath << ": " << problem << "\n";
    return 2;
  }
  BuildResult result = buildBook(source);
  for (const Diagnostic& d : result.diagnostics) err << formatDiagnostic(sourcePath, d) << "\n";
  if (hasErrors(result.diagnostics)) {
    err << sourcePath << ": no book written\n";
    return 1;
  }
  if (!result.failure.empty()) {
    err << sourcePath << ": the book cannot be written: " << result.failure << "\n";
    return 1;
  }
  std::string why;
  if (!writeAtomically(outputPath, result.bytes, why)) {
    err << "orvado-book: " << why << "\n";
    return 2;
  }
  return 0;
}

}  // namespace booksource
