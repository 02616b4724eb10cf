/*
 * Collects diagnostics, counting more than it stores, and prints a limited selection of them.
 * Adding drops a repeat of a stored entry, then counts, then stores while there is room, so the
 * counts can exceed what iteration yields. Printing walks the stored entries in their present
 * order, so sorting has to come first when the output should follow the lines.
 */
#include "booksource/source_diagnostic.h"

#include <algorithm>
#include <ostream>

namespace booksource {

void Diagnostics::add(Diagnostic d) {
  std::tuple<int, int, bool, std::string> key{d.pos.line, d.pos.column, d.warning, d.message};
  if (keptKeys_.count(key) != 0) return;
  std::size_t& count = d.warning ? warningCount_ : errorCount_;
  // The count rises even when the entry is not stored: after 1001 different errors errorCount() is
  // 1001 and 1000 are kept.
  if (count++ >= keptLimit) return;
  keptKeys_.insert(std::move(key));
  kept_.push_back(std::move(d));
}

void Diagnostics::treatWarningsAsErrors() {
  for (Diagnostic& d : kept_) d.warning = false;
  errorCount_ += warningCount_;
  warningCount_ = 0;
}

void Diagnostics::sortByPlace() {
  std::stable_sort(kept_.begin(), kept_.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.pos.line != b.pos.line ? a.pos.line < b.pos.line : a.pos.column < b.pos.column;
  });
}

std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic) {
  return fileName + ":" + std::to_string(diagnostic.pos.line) + ":" + std::to_string(diagnostic.pos.column) +
         (diagnostic.warning ? ": warning: " : ": error: ") + diagnostic.message;
}

void printDiagnostics(const std::string& fileName, const Diagnostics& diagnostics, std::ostream& out) {
  // A flood of warnings must not hide the errors that stop the build.
  const std::size_t errorRoom = std::min(diagnostics.errorCount(), kShownDiagnostics);
  // With 60 errors the warnings get no lines; with 10 errors they get up to 40.
  const std::size_t warningRoom = kShownDiagnostics - errorRoom;
  std::size_t shownErrors = 0, shownWarnings = 0;
  for (const Diagnostic& d : diagnostics) {
    std::size_t& shown = d.warning ? shownWarnings : shownErrors;
    if (shown == (d.warning ? warningRoom : errorRoom)) continue;
    ++shown;
    out << formatDiagnostic(fileName, d) << "\n";
  }
  // Taken from the full counts, so entries that were counted but not stored are part of the
  // remainder.
  const std::size_t moreErrors = diagnostics.errorCount() - shownErrors;
  const std::size_t moreWarnings = diagnostics.warningCount() - shownWarnings;
  if (moreErrors == 0 && moreWarnings == 0) return;
  out << fileName << ": ";
  if (moreErrors > 0) out << plural(moreErrors, "more error");
  if (moreErrors > 0 && moreWarnings > 0) out << " and ";
  if (moreWarnings > 0) out << plural(moreWarnings, "more warning");
  out << " not shown\n";
}

std::string plural(std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace booksource
