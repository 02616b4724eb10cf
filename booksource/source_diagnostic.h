// Errors and warnings found in a book source, each with the place it was
// found. An error stops the book from being built; a warning points at
// something a learner would trip over.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace booksource {

struct SourcePos {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in characters
};

struct Diagnostic {
  SourcePos pos;
  std::string message;
  bool warning = false;
};

// The diagnostics of one source. A source of garbage can hold an error on
// every line, so only the first `keptLimit` errors and the first
// `keptLimit` warnings are kept; all are counted. One text read for several
// places (an exercise's area, given to each of its gaps) says its mistake
// once: a diagnostic the same as one kept, place and words, is left out.
class Diagnostics {
 public:
  static constexpr std::size_t keptLimit = 1000;

  void add(Diagnostic d);
  // For a strict check: every warning counts as an error.
  void treatWarningsAsErrors();
  // In the order of the lines; diagnostics of one line keep their order.
  void sortByPlace();

  std::size_t size() const { return errorCount_ + warningCount_; }  // kept or not
  std::size_t errorCount() const { return errorCount_; }
  std::size_t warningCount() const { return warningCount_; }
  bool empty() const { return size() == 0; }

  using const_iterator = std::vector<Diagnostic>::const_iterator;
  const_iterator begin() const { return kept_.begin(); }
  const_iterator end() const { return kept_.end(); }
  std::size_t keptCount() const { return kept_.size(); }

 private:
  std::vector<Diagnostic> kept_;
  std::set<std::tuple<int, int, bool, std::string>> keptKeys_;
  std::size_t errorCount_ = 0;
  std::size_t warningCount_ = 0;
};

inline void addError(Diagnostics& out, SourcePos pos, std::string message) {
  out.add({pos, std::move(message), false});
}

inline void addWarning(Diagnostics& out, SourcePos pos, std::string message) {
  out.add({pos, std::move(message), true});
}

inline bool hasErrors(const Diagnostics& diagnostics) { return diagnostics.errorCount() > 0; }

// "FILE:LINE:COLUMN: error: MESSAGE" (or "warning:"), the form editors jump to.
std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic);

// At most this many errors and warnings are printed; a count says how many
// more there are.
inline constexpr std::size_t kShownDiagnostics = 50;

// One line each, in the order of the lines, for the first kShownDiagnostics,
// errors before warnings when there are more, then how many were left out.
void printDiagnostics(const std::string& fileName, const Diagnostics& diagnostics, std::ostream& out);

// "1 error", "3 errors".
std::string plural(std::size_t n, const char* word);

}  // namespace booksource
