/*
 * Turns a compiled book back into source text and proves the text by building it again. dumpBook
 * reads the bytes, writes the source, rebuilds it and compares the result with the input. A set
 * error means the source stays empty, while a note or a list of damaged exercises comes along with
 * a source. runDump prints the source to `out` and everything else to `err`, so redirected output
 * holds source alone.
 */
#include "tools/orvado-book/dump_command.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "booksource/book_compiler.h"
#include "booksource/book_reader.h"
#include "tools/orvado-book/source_file.h"
#include "tools/orvado-book/source_writer.h"

namespace booksource {
namespace {

// Lines count from 1; number 0 gives an empty string.
std::string lineOf(const std::string& text, int number) {
  std::istringstream lines(text);
  std::string line;
  for (int i = 0; i < number && std::getline(lines, line); ++i) {
  }
  return line;
}

// Where one string begins with the whole of the other, this is the shorter length: "abc" and
// "abcde" give 3.
size_t firstDifference(const std::string& a, const std::string& b) {
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<size_t>(ia - a.begin());
}

}  // namespace

DumpResult dumpBook(const std::string& bytes) {
  DumpResult result;
  std::string source;
  try {
    std::stringbuf buffer(bytes, std::ios::in);
    ipstream is(&buffer);
    source = writeBookSource(readBook(is, &result.damaged));
  } catch (const BookReadError& e) {
    result.error = e.what();
    return result;
  } catch (const InexpressibleError& e) {
    result.error = std::string("a book source cannot express this book: ") + e.what();
    return result;
  }
  // The source is read once more, as build would read it: what it cannot
  // say shows up as its first error.
  BuildResult rebuilt = buildBook(source);
  for (const Diagnostic& d : rebuilt.diagnostics) {
    // Warnings do not stop a build, so the first real error decides.
    if (d.warning) continue;
    result.error = "a book source cannot express this book: its source would read \"" + lineOf(source, d.pos.line) +
                   "\" as: " + d.message;
    return result;
  }
  if (!rebuilt.failure.empty()) {
    result.error = "a book source cannot express this book: " + rebuilt.failure;
    return result;
  }
  // Without its damaged exercises the book cannot come out the same.
  if (rebuilt.bytes != bytes && result.damaged.empty())
    result.note = "building this source gives a book that differs from the original from byte " +
                  std::to_string(firstDifference(rebuilt.bytes, bytes)) +
                  " on: the book holds values the player ignores or changes when it reads them";
  result.source = std::move(source);
  return result;
}

int runDump(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (int status = readBookFile(path, bytes, err); status != 0) return status;
  DumpResult result = dumpBook(bytes);
  if (!result.error.empty()) {
    err << path << ": " << result.error << "\n";
    return 1;
  }
  out << result.source;
  if (!result.note.empty()) err << path << ": note: " << result.note << "\n";
  for (const std::string& damaged : result.damaged) err << path << ": left out: " << damaged << "\n";
  // Left-out exercises give status 1 even though the rest of the source was printed.
  return result.damaged.empty() ? 0 : 1;
}

}  // namespace booksource
