// Stream forms of the VKStrings text types.
#include <memory>
#include <new>

#include "core/stream_checks.h"
#include "core/vkstrings.h"

namespace VKStrings {

void String::read(ipstream& is) {
  const uint16_t n = is.readWord();
  streamcheck::requireRemaining(is, n, "text");
  auto text = std::make_unique<char[]>(n + 1);
  is.readBytes(text.get(), n);
  text[n] = '\0';
  release();
  str = text.release();
  len = n;
}

void String::write(opstream& os) const {
  os.writeWord(len);
  if (len > 0) os.writeBytes(str, len);
}

void StringSet::read(ipstream& is) {
  const uint16_t n = is.readWord();
  streamcheck::requireRemaining(is, n, "word list");
  // Without memory for the words this says so: leaving them unread would
  // make the rest of the record look damaged.
  std::unique_ptr<char[]> block(n > 0 ? new char[n] : nullptr);
  if (n > 0) is.readBytes(block.get(), n);
  adopt(block.release(), n);
}

void StringSet::write(opstream& os) const {
  os.writeWord(size);
  if (size > 0) os.writeBytes(buffer, size);
}

}  // namespace VKStrings
