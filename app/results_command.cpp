/*
 * Writes a report of a learner's kept answers for one book, without a screen. The book's title
 * gives the key to the store, and its exercises are matched with the kept records by identity.
 * Matches are reported in the book's order; records whose exercise is no longer in the book are
 * set aside. A book or store that cannot be read gives a line on `err` and the result 1.
 */
#include "app/results_command.h"

#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "app/content_hash.h"
#include "app/exercise_answers.h"
#include "app/exercise_identity.h"
#include "app/kept_results.h"
#include "app/results_report.h"
#include "book/book_tree.h"

namespace {

// What the first version kept for exactly this book, when its answers have
// not been carried over yet: read, never moved or removed.
std::vector<KeptExercise> legacyRecords(const char* bookPath, const AnswerStore& store, const BookTree& tree,
                                        const std::vector<BookExercise>& exercises) {
  // Asked first, so that the book is hashed only when there are old files to look in.
  if (!store.holdsLegacyFiles()) return {};
  const std::optional<ContentHash> whole = hashFile(bookPath);
  if (!whole) return {};
  AnswerStore::Loaded legacy = store.loadLegacy(*whole, false);
  if (legacy.status != AnswerStore::Loaded::Status::ok) return {};
  return carriedOver(legacy.legacy, tree, exercises);
}

}  // namespace

int printKeptResults(const char* bookPath, const AnswerStore& store, std::FILE* out, std::FILE* err,
                     const std::string& learner) {
  BookTree tree(bookPath);
  if (!tree.load() || !tree.root) {
    // The reason the player gives when it opens the book.
    const std::string why = tree.problem.empty() ? "it is not a book" : tree.problem;
    std::fprintf(err, "orvado: %s: Unable to open file: %s\n", bookPath, why.c_str());
    return 1;
  }
  const std::string title = tree.bookTitle() != nullptr ? tree.bookTitle() : "";
  // A teacher's script reads; a damaged file is left where it is.
  AnswerStore::Loaded kept = store.load(AnswerStore::keyOf(title), false);
  using S = AnswerStore::Loaded::Status;
  // `nothing` is not a failure: a book without kept answers still gets its report, and older
  // records may be added below.
  if (kept.status != S::ok && kept.status != S::nothing) {
    std::fprintf(err, "orvado: %s\n", kept.message.c_str());
    return 1;
  }
  const std::vector<BookExercise> exercises = identifyExercises(tree);
  // A record already kept under the same identity wins; an older one only fills a gap.
  for (KeptExercise& record : legacyRecords(bookPath, store, tree, exercises))
    if (kept.book.find(record.identity) == nullptr) kept.book.put(std::move(record));

  ResultsReport report;
  report.learner.learner = learner;
  report.learner.book = bookTextUtf8(title, tree.codePage());
  report.learner.bookFile = bookPath;
  report.learner.program = programName();
  report.learner.build = buildText(exercises);
  report.learner.writtenAt = static_cast<int64_t>(std::time(nullptr));
  std::set<ExerciseIdentity> inBook;
  for (const BookExercise& e : exercises) {
    // Noted even when the exercise yields no result, so that its record is not listed as set aside
    // below.
    inBook.insert(e.identity);
    if (const KeptExercise* record = kept.book.find(e.identity))
      if (std::optional<results::ReportedExercise> result = keptResult(tree, e, *record))
        report.learner.exercises.push_back(std::move(*result));
  }
  for (const KeptExercise& record : kept.book.exercises)
    if (inBook.count(record.identity) == 0) report.setAside.push_back(setAsideResult(record, tree.codePage()));
  const std::string text = formatReport(report, ReportForm::text);
  std::fwrite(text.data(), 1, text.size(), out);
  // Text may still wait in the stream's buffer after fwrite; flushing here lets a failed write,
  // such as on a full disk, reach the exit code.
  return std::fflush(out) == 0 ? 0 : 1;
}
