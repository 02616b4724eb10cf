// Errors and warnings found in a book source, each with the place it was
// found. An error stops the book from being built; a warning points at
// something a learner would trip over.
#pragma once

#include <string>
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

using Diagnostics = std::vector<Diagnostic>;

inline void addError(Diagnostics& out, SourcePos pos, std::string message) {
  out.push_back({pos, std::move(message), false});
}

inline void addWarning(Diagnostics& out, SourcePos pos, std::string message) {
  out.push_back({pos, std::move(message), true});
}

inline bool hasErrors(const Diagnostics& diagnostics) {
  for (const Diagnostic& d : diagnostics)
    if (!d.warning) return true;
  return false;
}

// "FILE:LINE:COLUMN: error: MESSAGE" (or "warning:"), the form editors jump to.
std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic);

}  // namespace booksource
