// Errors found in a book source, each with the place it was found.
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
};

using Diagnostics = std::vector<Diagnostic>;

inline void addError(Diagnostics& out, SourcePos pos, std::string message) {
  out.push_back({pos, std::move(message)});
}

// "FILE:LINE:COLUMN: error: MESSAGE", the form editors jump to.
std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic);

}  // namespace booksource
