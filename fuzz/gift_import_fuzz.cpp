// Imports arbitrary bytes as GIFT quiz text. Whatever is imported must be
// written as a book source that the check accepts without an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "booksource/book_compiler.h"
#include "exercise/model_classes.h"
#include "tools/orvado-book/gift_reader.h"
#include "tools/orvado-book/source_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerModelClasses();  // cheap once done, and the replay tests call no initialiser
  booksource::GiftImport imported =
      booksource::readGift(std::string_view(reinterpret_cast<const char*>(data), size), "Quiz");
  std::string source = booksource::writeBookSource(imported.book);
  if (booksource::hasErrors(booksource::checkBookSource(source))) std::abort();
  return 0;
}
