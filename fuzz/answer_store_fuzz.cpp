// Reads arbitrary bytes as a kept-answers file, and checks that whatever it
// accepts writes back to the same bytes and reads again to the same record.
// The bytes are also read as the records inside a file with a right header
// and checksum, which random bytes would seldom reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/answer_store.h"
#include "app/content_hash.h"
#include "exercise/model_classes.h"

namespace {

void checkRoundTrip(const std::string& bytes) {
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  if (decoded.status != answerfile::Status::ok) return;
  const std::string again = answerfile::encode(decoded.book);
  if (again != bytes) std::abort();
  const answerfile::Decoded reread = answerfile::decode(again);
  if (reread.status != answerfile::Status::ok || reread.book.exercises != decoded.book.exercises) std::abort();
}

std::string withHeaderAndChecksum(const std::string& payload) {
  std::string file(answerfile::magic, sizeof answerfile::magic);
  file += std::string("\x01\x00\x00\x00", 4);
  file += std::string(32, '\x5A');
  for (int i = 0; i < 4; ++i) file += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
  file += payload;
  const ContentHash sum = hashBytes(file);
  file.append(reinterpret_cast<const char*>(sum.data()), sum.size());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerModelClasses();  // cheap once done, and the replay tests call no initialiser
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkRoundTrip(bytes);
  checkRoundTrip(withHeaderAndChecksum(bytes));
  return 0;
}
