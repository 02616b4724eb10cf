#include "booksource/source_diagnostic.h"

#include <algorithm>

namespace booksource {

void Diagnostics::add(Diagnostic d) {
  ++(d.warning ? warningCount_ : errorCount_);
  if (kept_.size() < keptLimit) kept_.push_back(std::move(d));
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

}  // namespace booksource
