#include "tools/orvado-book/check_command.h"

#include <ostream>

#include "booksource/book_compiler.h"
#include "codec/code_page.h"
#include "tools/orvado-book/source_file.h"

namespace booksource {

int runCheck(const std::string& path, std::ostream& out, std::ostream& err, bool strict) {
  std::string content;
  if (!readSourceFile(path, content, err)) return 2;
  BookCounts counts;
  Diagnostics errors = checkBookSource(content, nullptr, &counts);
  if (strict) errors.treatWarningsAsErrors();
  printDiagnostics(path, errors, err);
  if (hasErrors(errors)) {
    err << path << ": " << plural(errors.errorCount(), "error") << "\n";
    return 1;
  }
  out << path << ": a valid book of " << plural(counts.sections, "section") << ", "
      << plural(counts.exercises, "exercise") << " and " << plural(counts.questions, "question");
  // The page the tool chose is worth knowing (a Polish book with „” is
  // 1250, not 852); a book of 437 is what books always were.
  if (counts.codePage != nullptr && counts.codePage != &codec::cp437())
    out << ", in code page " << counts.codePage->name() << " (" << counts.codePage->languages() << ")";
  out << "\n";
  return 0;
}

}  // namespace booksource
