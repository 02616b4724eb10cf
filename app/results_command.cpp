#include "app/results_command.h"

#include <ctime>
#include <optional>
#include <string>

#include "app/content_hash.h"
#include "app/kept_results.h"
#include "app/results_report.h"
#include "book/book_tree.h"

int printKeptResults(const char* bookPath, const AnswerStore& store, std::FILE* out, std::FILE* err) {
  BookTree tree(bookPath);
  // The book is read first: its reader refuses what is not a regular file,
  // where hashing a named pipe would wait for a writer.
  const bool loaded = tree.load() && tree.root;
  const std::optional<ContentHash> hash = loaded ? hashFile(bookPath) : std::nullopt;
  if (!hash) {
    std::fprintf(err, "orvado: %s: Unable to open file\n", bookPath);
    return 1;
  }
  // A teacher's script reads; a damaged file is left where it is.
  AnswerStore::Loaded kept = store.load(*hash, false);
  using S = AnswerStore::Loaded::Status;
  if (kept.status != S::ok && kept.status != S::nothing) {
    std::fprintf(err, "orvado: %s\n", kept.message.c_str());
    return 1;
  }
  ResultsReport report;
  report.bookFile = bookPath;
  report.writtenAt = static_cast<int64_t>(std::time(nullptr));
  if (tree.root->data) report.bookTitle.assign(tree.root->data->title.cstr(), tree.root->data->title.length());
  report.codePage = &tree.codePage();
  report.exercises = keptResults(tree, kept.book);
  const std::string text = reportText(report);
  std::fwrite(text.data(), 1, text.size(), out);
  return std::fflush(out) == 0 ? 0 : 1;
}
