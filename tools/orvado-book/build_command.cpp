/*
 * Runs one build in a fixed order: check the output path, read the source, compile, print the
 * diagnostics, write. A failing step ends the run, so the output is touched only by the last one.
 */
#include "tools/orvado-book/build_command.h"

#include <ostream>

#include "tools/common/output_file.h"
#include "tools/orvado-book/source_file.h"

namespace booksource {

int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err, bool strict) {
  std::string why;
  // Comes before reading, so a refused path ends the run without any diagnostics about the source.
  if (!toolfiles::outputAllowed(outputPath, {sourcePath}, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  std::string source;
  if (!readSourceFile(sourcePath, source, err)) return 2;
  BuildResult result = buildBook(source, strict);
  printDiagnostics(sourcePath, result.diagnostics, err);
  if (hasErrors(result.diagnostics)) {
    err << sourcePath << ": no book written\n";
    return 1;
  }
  if (!result.failure.empty()) {
    err << sourcePath << ": the book cannot be written: " << result.failure << "\n";
    return 1;
  }
  if (!toolfiles::replaceFile(outputPath, result.bytes, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  return 0;
}

}  // namespace booksource
