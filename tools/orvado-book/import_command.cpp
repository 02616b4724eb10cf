/*
 * Carries a GIFT file through to a book source on disk: the whole file is read, turned into a book
 * tree, printed as source text in memory and compiled again from that text, and only then is the
 * output file replaced. The check of the output path comes before the reading, and the counts from
 * the compile decide whether there is anything worth writing.
 */
#include "tools/orvado-book/import_command.h"

#include <ostream>

#include "booksource/book_compiler.h"
#include "booksource/book_limits.h"
#include "tools/common/output_file.h"
#include "tools/orvado-book/gift_reader.h"
#include "tools/orvado-book/source_file.h"
#include "tools/orvado-book/source_writer.h"

namespace booksource {
namespace {

constexpr FileLimit kGiftFileLimit{kSourceFileLimit.bytes, "a GIFT file"};

// "quiz" for ".../quiz.gift": the book's title until the teacher gives one.
std::string stemOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "unit.1.gift" gives "unit.1"; a name whose only dot is its
  // first character, such as ".gift", stays whole rather than becoming empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int runImport(const std::string& giftPath, const std::string& outputPath, std::ostream& out, std::ostream& err) {
  std::string why;
  if (!toolfiles::outputAllowed(outputPath, {giftPath}, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  std::string gift;
  if (!readRegularFile(giftPath.c_str(), gift, why, kGiftFileLimit)) {
    err << "orvado-book: cannot read " << giftPath << ": " << why << "\n";
    return 2;
  }
  GiftImport imported = readGift(gift, stemOf(giftPath));
  imported.book.root.comments.push_back("Imported from " + nameOf(giftPath) +
                                        " by orvado-book import; check it with orvado-book check.");
  printDiagnostics(giftPath, imported.notes, err);
  BookCounts counts;
  std::string source;
  try {
    source = writeBookSource(imported.book);
  } catch (const InexpressibleError& e) {
    err << giftPath << ": the questions cannot be written as a book source: " << e.what() << "\n";
    return 1;
  }
  // Compiles the printed text, not the tree, so the problems carry lines of the file the teacher
  // will open. They are held back until that file is written.
  Diagnostics problems = checkBookSource(source, nullptr, &counts);
  if (counts.questions == 0) {
    err << giftPath << ": no question could be imported"
        << (imported.notes.empty() ? ": the file holds no question" : ": the warnings above say why")
        << "; nothing written\n";
    return 1;
  }
  if (!toolfiles::replaceFile(outputPath, source, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  printDiagnostics(outputPath, problems, err);
  out << giftPath << ": " << plural(counts.questions, "question") << " imported into " << outputPath << " as "
      << plural(counts.exercises, "exercise") << " in " << plural(counts.sections, "section") << "\n";
  // The source stays on disk even with errors, so the teacher can mend it there; status 1 tells a
  // script that it does not build yet.
  if (hasErrors(problems)) {
    err << outputPath << ": " << plural(problems.errorCount(), "error") << " to mend before it builds\n";
    return 1;
  }
  return 0;
}

}  // namespace booksource
