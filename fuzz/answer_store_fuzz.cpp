// Reads arbitrary bytes as a kept-answers file, and checks that whatever it
// accepts writes back to the same bytes and reads again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/answer_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  if (decoded.status != answerfile::Status::ok) return 0;
  const std::string again = answerfile::encode(decoded.book);
  if (again != bytes) std::abort();
  const answerfile::Decoded reread = answerfile::decode(again);
  if (reread.status != answerfile::Status::ok || reread.book.exercises != decoded.book.exercises) std::abort();
  return 0;
}
