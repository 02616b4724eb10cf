#include "tools/orvado-book/build_command.h"

#include <unistd.h>

#include <ext/stdio_filebuf.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "tools/common/output_file.h"
#include "tools/orvado-book/source_file.h"
#include "tv/regular_file_buffer.h"

namespace booksource {
namespace {

// The new file is read back through its own name in /proc, by the buffer
// that seeks without asking the system; where there is no /proc, through
// the writing buffer itself.
BookReopener readingBackFrom(int fd) {
  return [fd]() -> std::unique_ptr<std::streambuf> {
    auto reading = std::make_unique<RegularFileBuffer>(("/proc/self/fd/" + std::to_string(fd)).c_str());
    if (!reading->isOpen()) return nullptr;
    return reading;
  };
}

}  // namespace

int runBuild(const std::string& sourcePath, const std::string& outputPath, std::ostream& err, bool strict) {
  std::string why;
  if (!toolfiles::outputAllowed(outputPath, {sourcePath}, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  std::string source;
  if (!readSourceFile(sourcePath, source, err)) return 2;
  // Built straight into the file that replaces the output, so that the book
  // is never held in memory beside its source.
  std::optional<BuildResult> result;
  const bool written = toolfiles::replaceFileWith(
      outputPath,
      [&](int fd) -> std::string {
        __gnu_cxx::stdio_filebuf<char> file(::dup(fd), std::ios::in | std::ios::out | std::ios::binary);
        result = buildBookInto(source, file, strict, readingBackFrom(fd));
        if (hasErrors(result->diagnostics) || !result->failure.empty()) return "the source gave no book";
        return file.pubsync() == 0 ? "" : "it could not be written";
      },
      why);
  if (result) {
    printDiagnostics(sourcePath, result->diagnostics, err);
    if (hasErrors(result->diagnostics)) {
      err << sourcePath << ": no book written\n";
      return 1;
    }
    if (!result->failure.empty()) {
      err << sourcePath << ": the book cannot be written: " << result->failure << "\n";
      return 1;
    }
  }
  if (!written) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  return 0;
}

}  // namespace booksource
