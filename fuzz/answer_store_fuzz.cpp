// Reads arbitrary bytes as a kept-answers file, and checks that whatever it
// accepts writes back to bytes that read again to the same records (and
// that the first version's form, which has one way to be written, writes
// back to the same bytes). The bytes are also read as the records inside a
// file of either version with a right header and checksum, which random
// bytes would seldom reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/answer_file.h"
#include "app/content_hash.h"
#include "exercise/model_classes.h"

namespace {

void checkRoundTrip(const std::string& bytes) {
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  if (decoded.status != answerfile::Status::ok) return;
  if (decoded.version == answerfile::legacyVersion) {
    if (answerfile::encodeLegacy(decoded.legacy) != bytes) std::abort();
    return;
  }
  const std::string again = answerfile::encode(decoded.book);
  const answerfile::Decoded reread = answerfile::decode(again);
  if (reread.status != answerfile::Status::ok || reread.book.exercises != decoded.book.exercises) std::abort();
  if (answerfile::encode(reread.book) != again) std::abort();
}

std::string withHeaderAndChecksum(const std::string& payload, char version) {
  std::string file(answerfile::magic, sizeof answerfile::magic);
  file += version;
  file += std::string(3, '\0');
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
  checkRoundTrip(withHeaderAndChecksum(bytes, 1));
  checkRoundTrip(withHeaderAndChecksum(bytes, 2));
  return 0;
}
