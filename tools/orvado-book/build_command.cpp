#include "tools/orvado-book/build_command.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "tools/common/output_file.h"
#include "tools/orvado-book/source_file.h"
#include "tv/regular_file_buffer.h"

namespace booksource {

int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err, bool strict) {
  std::string why;
  if (!toolfiles::outputAllowed(outputPath, {sourcePath}, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  std::string source;
  if (!readSourceFile(sourcePath, source, err)) return 2;
  // Written straight into the file that replaces the output, so that the
  // book is never held in memory as well as its source.
  toolfiles::ReplacementFile output;
  if (!output.open(outputPath, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  BuildResult result = buildBookInto(source, output.buffer(), strict, [&output]() -> std::unique_ptr<std::streambuf> {
    auto reading = std::make_unique<RegularFileBuffer>(output.temporaryPath().c_str());
    if (!reading->isOpen()) throw std::runtime_error("it cannot be read back: " + reading->problem());
    return reading;
  });
  printDiagnostics(sourcePath, result.diagnostics, err);
  if (hasErrors(result.diagnostics)) {
    err << sourcePath << ": no book written\n";
    return 1;
  }
  if (!result.failure.empty()) {
    err << sourcePath << ": the book cannot be written: " << result.failure << "\n";
    return 1;
  }
  if (!output.commit(why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  return 0;
}

}  // namespace booksource
