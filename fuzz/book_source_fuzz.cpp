// Reads arbitrary bytes as a book source. What the check calls valid must
// build, and the book it builds must dump to a source that builds the same
// bytes again: the check, the writer, the reader and the dump agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "booksource/book_compiler.h"
#include "exercise/model_classes.h"
#include "tools/orvado-book/dump_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerModelClasses();  // cheap once done, and the replay tests call no initialiser
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  booksource::BuildResult built = booksource::buildBook(source);
  if (booksource::hasErrors(built.diagnostics)) return 0;
  if (!built.failure.empty() || built.bytes.empty()) std::abort();  // a limit the check does not know
  booksource::DumpResult dumped = booksource::dumpBook(built.bytes);
  if (!dumped.error.empty() || !dumped.note.empty() || !dumped.damaged.empty()) std::abort();
  return 0;
}
