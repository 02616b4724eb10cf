#include "booksource/source_diagnostic.h"

namespace booksource {

std::string formatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic) {
  return fileName + ":" + std::to_string(diagnostic.pos.line) + ":" + std::to_string(diagnostic.pos.column) +
         (diagnostic.warning ? ": warning: " : ": error: ") + diagnostic.message;
}

}  // namespace booksource
